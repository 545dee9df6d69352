/*
 * Measures the range afresh on each check and asks the subclass's Distance() for the limit only
 * after target and agent are known to exist.
 */
#include "Scripts/Core/Entity/Ai/Conditions/AiTargetInDistance.h"

namespace Core::Entity::Ai::Conditions {

bool AiTargetInDistance::OnCheck() {
    const auto target = AiTarget.value();
    auto* self = agent<Engine::Transform>();
    if (!target || !self) return false;
    const float d = Engine::Math::Distance(self->Position(), target->MovePoint());
    return Engine::Bt::Compare(d, checkType, Distance(), floatingPoint);
}

} // namespace Core::Entity::Ai::Conditions
