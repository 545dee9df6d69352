/*
 * Rescores an AI's candidates on a timer and publishes the winner to the blackboard. Start
 * resolves the variable and subscribes the timer; each tick then runs RecalculateTarget, which
 * scores and ages the candidates in one pass, removes the inactive ones in a second, and writes
 * the winner last.
 */
#include "Scripts/Core/Entity/Ai/TargetFinder/ByDistanceTargetAiSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/AddTo.h"
#include "engine/rx/Observable.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Transform.h"

#include <limits>

namespace Core::Entity::Ai::TargetFinder {

ByDistanceTargetAiSelector::ByDistanceTargetAiSelector(const ByDistanceTargetAiSelector& other)
    : AiTargetSelector(other), _parameterName(other._parameterName), _blackboard(other._blackboard) {}

void ByDistanceTargetAiSelector::Start() {
    if (Engine::Bt::Blackboard* blackboard = _blackboard.Get()) _variable = blackboard->GetVariable(_parameterName);
    if (!_variable) Engine::Log::Error("Target selector: no blackboard variable " + _parameterName, Name());
    // The first recalculation's decay counts from this first frame, not from the clock's zero, so a
    // selector made late in the game does not age its first candidates by the whole game time.
    _lastRecalcTime = Engine::Time::GameTime();
    // The callback captures this, so the subscription is tied to the destroy token and ends with
    // the selector.
    Engine::Rx::AddTo(
        Engine::Rx::Observable::Interval(RECALCULATE_PERIOD).Subscribe([this](std::int64_t) { RecalculateTarget(); }),
        DestroyToken());
}

void ByDistanceTargetAiSelector::RecalculateTarget() {
    const Engine::Vector3 position = GetTransform().Position();
    const double now = Engine::Time::GameTime();
    const float elapsed = static_cast<float>(now - _lastRecalcTime);
    _lastRecalcTime = now;

    const AiTargetControl* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (auto& [uid, control] : _targets) {
        if (!control.AiTarget || !control.AiTarget->IsActive()) {
            // Only noted here, because erasing from the vector inside this loop would invalidate
            // its iterators.
            _toDestroy.push(uid);
            continue;
        }
        // Scored before ageing, so this round's decay first counts in the next one. Priority 3 at
        // distance 10 with 0.5 seconds elapsed scores -7 now, is stored as 2.5, and scores -7.5
        // next time from the same place.
        const float score = control.GetPriority(position);
        control.UpdateTargetPriority(elapsed);
        if (score > bestScore) {
            bestScore = score;
            best = &control;
        }
    }
    // Copied out before the erasing below, which shifts the vector's elements and would leave best
    // pointing at another entry or past the end.
    std::shared_ptr<IAiTarget> chosen = best ? best->AiTarget : nullptr;
    while (!_toDestroy.empty()) {
        const std::uint32_t uid = _toDestroy.top();
        _toDestroy.pop();
        std::erase_if(_targets, [uid](const auto& entry) { return entry.first == uid; });
    }
    if (chosen && _variable && _blackboard) _variable->Set(chosen);
}

void ByDistanceTargetAiSelector::Reflect(Engine::TypeBuilder<ByDistanceTargetAiSelector>& b) {
    b.Base<AiTargetSelector>()
        .Field("_parameterName", &ByDistanceTargetAiSelector::_parameterName)
        .Field("_blackboard", &ByDistanceTargetAiSelector::_blackboard);
}

} // namespace Core::Entity::Ai::TargetFinder
