#pragma once
// Marks the hit moment of an attack state: fires its designer-set key once per entry into the state,
// at the first update that reaches NormalizedTime, even when the state loops.
#include "Scripts/Core/AnimationTriggers/AnimationStateBehaviourTrigger.h"

namespace Core::AnimationTriggers {

class AttackStateBehTrigger : public AnimationStateBehaviourTrigger {
public:
    const std::string& AnimationTriggerKey() const override { return _animationTriggerKey; }
    void SetAnimationTriggerKey(std::string key) override { _animationTriggerKey = std::move(key); }

    /// Publishes the entry, then re-arms the trigger for this entry.
    void OnStateEnter(Engine::Anim::Animator& animator, const Engine::Anim::AnimatorStateInfo& info,
                      int layer) override;
    /// Fires once NormalizedTime is reached, if not yet fired in this entry; not handed to the base.
    void OnStateUpdate(Engine::Anim::Animator& animator, const Engine::Anim::AnimatorStateInfo& info,
                       int layer) override;

    static void Reflect(Engine::TypeBuilder<AttackStateBehTrigger>& b);

private:
    std::string _animationTriggerKey;
    bool _wasUsed = false;
};

} // namespace Core::AnimationTriggers
