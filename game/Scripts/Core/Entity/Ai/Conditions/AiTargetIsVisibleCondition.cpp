/*
 * Recomputes the range on each check and overwrites LoseTarget both ways, so a target that comes
 * back into range clears the flag again.
 */
#include "Scripts/Core/Entity/Ai/Conditions/AiTargetIsVisibleCondition.h"

namespace Core::Entity::Ai::Conditions {

bool AiTargetIsVisibleCondition::OnCheck() {
    const auto target = AiTarget.value();
    auto* self = agent<Engine::Transform>();
    if (!target || !self) return false;
    const bool lost = Engine::Math::Distance(self->Position(), target->MovePoint()) > MaxSeenDistance.value();
    LoseTarget.setValue(lost);
    return lost;
}

} // namespace Core::Entity::Ai::Conditions
