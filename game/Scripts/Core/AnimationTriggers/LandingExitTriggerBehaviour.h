#pragma once
// Marks the end of a landing state: fires "LandingExitTriggerBehaviour" on every update of its state
// from _normalizedTime on, so the landing can be left on the first of them.
#include "Scripts/Core/AnimationTriggers/AnimationStateBehaviourTrigger.h"

namespace Core::AnimationTriggers {

class LandingExitTriggerBehaviour : public AnimationStateBehaviourTrigger {
public:
    static constexpr const char* KEY = "LandingExitTriggerBehaviour";

    const std::string& AnimationTriggerKey() const override;
    /// The key is fixed; a new one is ignored.
    void SetAnimationTriggerKey(std::string) override {}

    static void Reflect(Engine::TypeBuilder<LandingExitTriggerBehaviour>& b);
};

} // namespace Core::AnimationTriggers
