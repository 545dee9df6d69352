#pragma once
// A fixed shape: one shot per offset, all at once, from points in the origin's local frame.
#include "Scripts/Core/Inventory/Items/Weapon/ShootPattern.h"

#include "engine/scene/Reflection.h"

#include <vector>

namespace Core::Inventory::Items::Weapon {

class ShapeShootPattern : public ShootPattern {
public:
    /// Start points in the origin's local frame, shot in this order.
    std::vector<Engine::Vector3> Offsets;

    /// One shot without effects per offset, without waiting; then one frame.
    Engine::Async::Task<void> Shoot(Engine::Handle<Engine::Transform> origin, Engine::Handle<Engine::Transform> tDir,
                                    Engine::CancellationToken destroyCancellationToken, ElementSink onElement) override;

    static void Reflect(Engine::TypeBuilder<ShapeShootPattern>& b);
};

} // namespace Core::Inventory::Items::Weapon
