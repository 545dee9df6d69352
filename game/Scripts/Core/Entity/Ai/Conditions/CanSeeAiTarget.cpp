/*
 * Runs the tests on existence, range and angle first and leaves the line cast, which queries the
 * physics scene, for last.
 */
#include "Scripts/Core/Entity/Ai/Conditions/CanSeeAiTarget.h"

#include "engine/physics/RaycastHit.h"

namespace Core::Entity::Ai::Conditions {

bool CanSeeAiTarget::OnCheck() {
    const auto seen = target.value();
    auto* self = agent<Engine::Transform>();
    if (!seen || !self || !seen->IsActive()) return false;
    const Engine::Vector3 a = self->Position();
    const Engine::Vector3 l = seen->LookAtPoint();
    const float distance = Engine::Math::Distance(a, l);
    // With awarnessDistance 5 and maxDistance 50, a target at 3 skips both limits, one at 20 must
    // pass the angle test, and one at 60 is rejected.
    if (distance > awarnessDistance.value()) {
        if (distance > maxDistance.value()) return false;
        if (Engine::Math::Angle(self->Forward(), l - a) > viewAngle.value()) return false;
    }
    Engine::Physics::RaycastHit hit;
    return !Engine::Physics::Linecast(a + offset, l + offset, hit, envMask.value());
}

} // namespace Core::Entity::Ai::Conditions
