/*
 * Works out the offsets of an arc from evenly spaced angles and passes them to MakeElement in
 * order, all before the coroutine first waits.
 */
#include "Scripts/Core/Inventory/Items/Weapon/CircleShootPatter.h"

#include "engine/async/Waits.h"
#include "engine/scene/FieldTraits.h"

#include <cmath>

namespace Core::Inventory::Items::Weapon {

Engine::Async::Task<void> CircleShootPatter::Shoot(Engine::Handle<Engine::Transform> origin,
                                                   Engine::Handle<Engine::Transform> tDir,
                                                   Engine::CancellationToken destroyCancellationToken,
                                                   ElementSink onElement) {
    // A Count of 1 or less gets 0 here, which avoids a division by zero. Count 5 over 90 degrees
    // gives 22.5, so the angles run 45, 22.5, 0, -22.5, -45. Over 360 degrees the first and last
    // points share one direction.
    DeltaAngle = Count - 1 <= 0 ? 0.0f : RangeAngle / static_cast<float>(Count - 1);
    const float start = RangeAngle * 0.5f;
    const int count = Count;
    const float deltaAngle = DeltaAngle;
    for (int i = 0; i < count; ++i) {
        const float angle = (start - deltaAngle * static_cast<float>(i)) * Engine::Math::DEG2RAD;
        const float radius = RadiusStart + RadiusDelta * static_cast<float>(i);
        const Engine::Vector3 offset(std::cos(angle) * radius, std::sin(angle) * radius, 0);
        // A refused element ends the whole shot: the remaining points, the centre and the frame
        // wait are all skipped.
        if (!MakeElement(origin, tDir, offset, false, onElement)) co_return;
    }
    if (CircleCenter && !MakeElement(origin, tDir, Engine::Vector3(0), false, onElement)) co_return;
    co_await Engine::Async::NextFrame(destroyCancellationToken);
}

void CircleShootPatter::Reflect(Engine::TypeBuilder<CircleShootPatter>& b) {
    b.Field("RadiusStart", &CircleShootPatter::RadiusStart)
        .Field("Count", &CircleShootPatter::Count)
        .Field("RangeAngle", &CircleShootPatter::RangeAngle)
        .Field("CircleCenter", &CircleShootPatter::CircleCenter)
        .Field("DeltaAngle", &CircleShootPatter::DeltaAngle)
        .Field("RadiusDelta", &CircleShootPatter::RadiusDelta);
}

} // namespace Core::Inventory::Items::Weapon
