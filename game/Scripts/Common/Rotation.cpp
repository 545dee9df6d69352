/*
 * Reads the heading back from the transform on each update instead of storing an angle, so a
 * heading set by other code is carried on from.
 */
#include "Scripts/Common/Rotation.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Common {

void Rotation::Update() {
    Engine::Transform& transform = GetTransform();
    const float heading = Engine::Math::EulerAngles(transform.LocalRotation()).y;
    // At 360 degrees per second, 350 plus a 0.05 s step gives 368, wrapped to 8.
    const float next = std::fmod(heading + degreesPerSec * Engine::Time::DeltaTime(), 360.0f);
    transform.SetLocalRotation(Engine::Math::AngleAxis(next, Engine::Math::Up));
}

void Rotation::Reflect(Engine::TypeBuilder<Rotation>& b) { b.Field("degreesPerSec", &Rotation::degreesPerSec); }

} // namespace Common
