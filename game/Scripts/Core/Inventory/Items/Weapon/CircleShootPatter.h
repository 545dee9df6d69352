#pragma once
// An arc (or ring) of shots at once: Count points on an arc of RangeAngle degrees in the origin's local
// x-y plane, measured from its local x axis and running from +half the range down to -half, the radius
// growing by RadiusDelta per point; optionally one more shot from the centre.
#include "Scripts/Core/Inventory/Items/Weapon/ShootPattern.h"

#include "engine/scene/Reflection.h"

namespace Core::Inventory::Items::Weapon {

class CircleShootPatter : public ShootPattern {
public:
    /// Radius of the first point.
    float RadiusStart = 0;
    /// Points on the arc.
    int Count = 1;
    /// Degrees the arc spans.
    float RangeAngle = 0;
    /// Also shoot from the origin itself, after the arc.
    bool CircleCenter = false;
    /// Degrees between points; set at the start of every Shoot (0 for a single point).
    float DeltaAngle = 0;
    /// Radius added per point.
    float RadiusDelta = 0;

    /// The arc's points (and the centre), without effects and without waiting; then one frame.
    Engine::Async::Task<void> Shoot(Engine::Handle<Engine::Transform> origin, Engine::Handle<Engine::Transform> tDir,
                                    Engine::CancellationToken destroyCancellationToken, ElementSink onElement) override;

    static void Reflect(Engine::TypeBuilder<CircleShootPatter>& b);
};

} // namespace Core::Inventory::Items::Weapon
