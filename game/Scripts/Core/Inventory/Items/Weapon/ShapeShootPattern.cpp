/*
 * Turns a list of local offsets into a volley produced in a single pass, then waits a frame before
 * the task completes.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ShapeShootPattern.h"

#include "engine/async/Waits.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

Engine::Async::Task<void> ShapeShootPattern::Shoot(Engine::Handle<Engine::Transform> origin,
                                                   Engine::Handle<Engine::Transform> tDir,
                                                   Engine::CancellationToken destroyCancellationToken,
                                                   ElementSink onElement) {
    // A copy: the shared pattern's offsets may be edited while a volley is produced.
    const std::vector<Engine::Vector3> offsets = Offsets;
    // Stops at the first offset for which a transform is gone, and skips the closing frame too.
    for (const Engine::Vector3& offset : offsets)
        if (!MakeElement(origin, tDir, offset, false, onElement)) co_return;
    // An empty list also reaches this wait, so with no shots the task still lasts until the next
    // frame.
    co_await Engine::Async::NextFrame(destroyCancellationToken);
}

void ShapeShootPattern::Reflect(Engine::TypeBuilder<ShapeShootPattern>& b) {
    b.Field("Offsets", &ShapeShootPattern::Offsets);
}

} // namespace Core::Inventory::Items::Weapon
