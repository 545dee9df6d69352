/*
 * Keeps the candidates in a flat vector that is searched by uid before each insertion, so a uid
 * has at most one entry, and scores them by priority and distance.
 */
#include "Scripts/Core/Entity/Ai/TargetFinder/AiTargetSelector.h"

namespace Core::Entity::Ai::TargetFinder {

float AiTargetSelector::AiTargetControl::GetPriority(const Engine::Vector3& position) const {
    // A stored priority of 5 at distance 12 scores -7, so negative scores are normal.
    return CurrentPriority - Engine::Math::Distance(position, AiTarget->MovePoint());
}

AiTargetSelector::AiTargetControl* AiTargetSelector::FindTarget(std::uint32_t uid) {
    for (auto& [key, control] : _targets)
        if (key == uid) return &control;
    return nullptr;
}

void AiTargetSelector::AddTarget(const std::shared_ptr<IAiTarget>& target) {
    if (!target || FindTarget(target->Uid())) return;
    _targets.emplace_back(target->Uid(), AiTargetControl{target, 0});
}

void AiTargetSelector::AddTargetPriority(const std::shared_ptr<IAiTarget>& target, float priority) {
    if (!target) return;
    AddTarget(target);
    // AddTarget has just ensured an entry for this uid, so the lookup finds one.
    FindTarget(target->Uid())->AddPriority(priority);
}

} // namespace Core::Entity::Ai::TargetFinder
