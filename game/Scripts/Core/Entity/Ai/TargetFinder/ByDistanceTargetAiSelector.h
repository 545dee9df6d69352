#pragma once
// Twice a second, writes the candidate with the best score (stored priority minus distance) into a
// blackboard variable of type "IAiTarget". Candidates lose one point of priority per second they are
// known; inactive ones are dropped; with no active candidate the variable is left as it is.
#include "Scripts/Core/Entity/Ai/TargetFinder/AiTargetSelector.h"

#include "engine/bt/Blackboard.h"
#include "engine/scene/Object.h"

#include <stack>
#include <string>
#include <vector>

namespace Core::Entity::Ai::TargetFinder {

class ByDistanceTargetAiSelector : public AiTargetSelector {
public:
    /// Seconds of game time between recalculations.
    static constexpr double RECALCULATE_PERIOD = 0.5;

    ByDistanceTargetAiSelector() = default;
    /// Copies the designer links; the variable, timer and candidates belong to one instance.
    ByDistanceTargetAiSelector(const ByDistanceTargetAiSelector& other);

    void RecalculateTarget() override;

    static void Reflect(Engine::TypeBuilder<ByDistanceTargetAiSelector>& b);

    /// The blackboard variable that receives the choice (designer-set).
    std::string _parameterName;
    /// The AI's blackboard (designer-set).
    Engine::Handle<Engine::Bt::Blackboard> _blackboard;

protected:
    /// Looks the variable up, starts the clock of the first recalculation and the timer.
    void Start() override;

private:
    std::stack<std::uint32_t, std::vector<std::uint32_t>> _toDestroy;
    Engine::Bt::Variable* _variable = nullptr;
    double _lastRecalcTime = 0;
};

} // namespace Core::Entity::Ai::TargetFinder
