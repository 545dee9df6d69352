/*
 * Fires a burst as a coroutine, handing each shot to the sink through MakeElement. A false result
 * from MakeElement ends the burst at once, skipping the closing shot too.
 */
#include "Scripts/Core/Inventory/Items/Weapon/BurstShootPattern.h"

#include "engine/async/Waits.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

Engine::Async::Task<void> BurstShootPattern::Shoot(Engine::Handle<Engine::Transform> origin,
                                                   Engine::Handle<Engine::Transform> tDir,
                                                   Engine::CancellationToken destroyCancellationToken,
                                                   ElementSink onElement) {
    // Count and delay are read once, so edits during a burst affect only the next one. With
    // ShootCount 3 and ShootDelay 100, shots come at about 0, 0.1 and 0.2 seconds, the last
    // without effects.
    const int count = ShootCount;
    const double delay = ShootDelay / 1000.0;
    for (int i = 0; i < count - 1; ++i) {
        if (!MakeElement(origin, tDir, Engine::Vector3(0), true, onElement)) co_return;
        co_await Engine::Async::Delay(delay, destroyCancellationToken);
    }
    if (!MakeElement(origin, tDir, Engine::Vector3(0), false, onElement)) co_return;
    co_await Engine::Async::NextFrame(destroyCancellationToken);
}

void BurstShootPattern::Reflect(Engine::TypeBuilder<BurstShootPattern>& b) {
    b.Field("ShootCount", &BurstShootPattern::ShootCount).Field("ShootDelay", &BurstShootPattern::ShootDelay);
}

} // namespace Core::Inventory::Items::Weapon
