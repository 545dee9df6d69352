#pragma once
// A burst: ShootCount shots from the origin, ShootDelay milliseconds apart; every shot but the last
// plays the shot effects (the weapon plays its closing effect after the sequence).
#include "Scripts/Core/Inventory/Items/Weapon/ShootPattern.h"

#include "engine/scene/Reflection.h"

namespace Core::Inventory::Items::Weapon {

class BurstShootPattern : public ShootPattern {
public:
    /// Shots in the burst; 1 or less gives the closing shot only.
    int ShootCount = 1;
    /// Milliseconds of game time between shots.
    int ShootDelay = 0;

    /// The first ShootCount - 1 shots with effects, each followed by the delay; then one shot without,
    /// then one frame.
    Engine::Async::Task<void> Shoot(Engine::Handle<Engine::Transform> origin, Engine::Handle<Engine::Transform> tDir,
                                    Engine::CancellationToken destroyCancellationToken, ElementSink onElement) override;

    static void Reflect(Engine::TypeBuilder<BurstShootPattern>& b);
};

} // namespace Core::Inventory::Items::Weapon
