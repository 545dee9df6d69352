#pragma once
// The candidate targets of one AI, found by its sensors and its retaliation, and the choice among them.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <utility>
#include <vector>
#include <memory>

namespace Core::Entity::Ai::TargetFinder {

class AiTargetSelector : public Engine::Component {
public:
    /// One candidate: the target and its stored priority.
    struct AiTargetControl {
        std::shared_ptr<IAiTarget> AiTarget;
        float CurrentPriority = 0;

        /// Stored priority minus the straight-line distance from `position` to the target's MovePoint.
        float GetPriority(const Engine::Vector3& position) const;
        void AddPriority(float priority) { CurrentPriority += priority; }
        /// Lowers the stored priority by `deltaTime`: a candidate known longer loses.
        void UpdateTargetPriority(float deltaTime) { CurrentPriority -= deltaTime; }
    };

    /// Adds {target, 0} when its uid is not yet a candidate; a present entry stays as it is.
    void AddTarget(const std::shared_ptr<IAiTarget>& target);
    /// AddTarget, then adds `priority` to the stored entry.
    void AddTargetPriority(const std::shared_ptr<IAiTarget>& target, float priority);
    /// The candidates with their target uids, in the order they were added (the order recalculations
    /// walk them, so the earlier of two equal scores wins).
    const std::vector<std::pair<std::uint32_t, AiTargetControl>>& Targets() const { return _targets; }
    /// The candidate of `uid`; null when it is none.
    AiTargetControl* FindTarget(std::uint32_t uid);

    /// Chooses the best candidate and writes it where the AI reads it.
    virtual void RecalculateTarget() = 0;

    static void Reflect(Engine::TypeBuilder<AiTargetSelector>& b) {}

protected:
    AiTargetSelector() = default;
    AiTargetSelector(const AiTargetSelector& other) : Engine::Component(other) {}

    std::vector<std::pair<std::uint32_t, AiTargetControl>> _targets;
};

} // namespace Core::Entity::Ai::TargetFinder
