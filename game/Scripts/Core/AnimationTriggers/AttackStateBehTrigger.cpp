/*
 * Keeps a used flag that entry clears and the first firing sets. With NormalizedTime 0.4, updates
 * at 0.3, 0.45 and 0.6 fire once, at 0.45.
 */
#include "Scripts/Core/AnimationTriggers/AttackStateBehTrigger.h"

#include "engine/scene/FieldTraits.h"

namespace Core::AnimationTriggers {

void AttackStateBehTrigger::OnStateEnter(Engine::Anim::Animator& animator, const Engine::Anim::AnimatorStateInfo& info,
                                         int layer) {
    AnimationStateBehaviourTrigger::OnStateEnter(animator, info, layer);
    _wasUsed = false;
}

void AttackStateBehTrigger::OnStateUpdate(Engine::Anim::Animator&, const Engine::Anim::AnimatorStateInfo& info, int) {
    if (info.NormalizedTime < NormalizedTime || _wasUsed) return;
    // Set before firing, so a handler that leads to another update of this state cannot fire it
    // twice.
    _wasUsed = true;
    Fire();
}

void AttackStateBehTrigger::Reflect(Engine::TypeBuilder<AttackStateBehTrigger>& b) {
    // Registering the base as well keeps its _normalizedTime among the fields.
    b.Base<AnimationStateBehaviourTrigger>().Field("_animationTriggerKey",
                                                   &AttackStateBehTrigger::_animationTriggerKey);
}

} // namespace Core::AnimationTriggers
