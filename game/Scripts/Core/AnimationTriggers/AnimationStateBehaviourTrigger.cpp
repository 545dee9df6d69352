/*
 * Compares the state's normalised time with a threshold on each update and sends the key through a
 * reactive command. Subscribers get the command's stream from Trigger, and derived classes supply
 * the key.
 */
#include "Scripts/Core/AnimationTriggers/AnimationStateBehaviourTrigger.h"

#include "engine/scene/FieldTraits.h"

namespace Core::AnimationTriggers {

// NormalizedTime is declared before _normalizedTime and so is initialised first; it must read the
// other object's field, as its own is not set yet. The command is left to its default initialiser,
// which makes a new one.
AnimationStateBehaviourTrigger::AnimationStateBehaviourTrigger(const AnimationStateBehaviourTrigger& other)
    : Engine::Anim::ObservableStateBehaviour(other), NormalizedTime(other._normalizedTime),
      _normalizedTime(other._normalizedTime) {}

Engine::Rx::Stream<std::string> AnimationStateBehaviourTrigger::Trigger() {
    // The command is a public pointer and may have been emptied; a subscriber then gets a new one.
    if (!ReactiveCommand) ReactiveCommand = std::make_shared<Engine::Rx::ReactiveCommand<std::string>>();
    return ReactiveCommand->AsObservable();
}

void AnimationStateBehaviourTrigger::Fire() {
    if (ReactiveCommand) ReactiveCommand->Execute(AnimationTriggerKey());
}

void AnimationStateBehaviourTrigger::OnStateUpdate(Engine::Anim::Animator& animator,
                                                   const Engine::Anim::AnimatorStateInfo& info, int layer) {
    if (info.NormalizedTime >= _normalizedTime) Fire();
    ObservableStateBehaviour::OnStateUpdate(animator, info, layer);
}

void AnimationStateBehaviourTrigger::Reflect(Engine::TypeBuilder<AnimationStateBehaviourTrigger>& b) {
    b.Field("_normalizedTime", &AnimationStateBehaviourTrigger::_normalizedTime);
}

} // namespace Core::AnimationTriggers
