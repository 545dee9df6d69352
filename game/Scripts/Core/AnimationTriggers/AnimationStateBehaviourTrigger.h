#pragma once
// A state behaviour that marks a moment of its animator state: from a normalised time on, it executes
// its command with its key. Consumers watch Trigger (and the enter and exit streams of the base).
#include "engine/anim/ObservableStateBehaviour.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>

namespace Core::AnimationTriggers {

class AnimationStateBehaviourTrigger : public Engine::Anim::ObservableStateBehaviour {
public:
    AnimationStateBehaviourTrigger() = default;
    /// A copy (one per animator) gets its own command, and a run-time threshold fresh from _normalizedTime.
    AnimationStateBehaviourTrigger(const AnimationStateBehaviourTrigger& other);

    /// The key executed on the command.
    virtual const std::string& AnimationTriggerKey() const = 0;
    virtual void SetAnimationTriggerKey(std::string key) = 0;

    /// The command's executions as a stream of keys.
    Engine::Rx::Stream<std::string> Trigger();

    /// Executes the key on every update from _normalizedTime on, then hands the update to the base.
    void OnStateUpdate(Engine::Anim::Animator& animator, const Engine::Anim::AnimatorStateInfo& info,
                       int layer) override;

    static void Reflect(Engine::TypeBuilder<AnimationStateBehaviourTrigger>& b);

    /// Run-time threshold, changeable by code; starts as _normalizedTime.
    float NormalizedTime = 0;
    /// Executed with the key when the trigger fires.
    std::shared_ptr<Engine::Rx::ReactiveCommand<std::string>> ReactiveCommand =
        std::make_shared<Engine::Rx::ReactiveCommand<std::string>>();

protected:
    /// Executes the command with the key.
    void Fire();

    /// Designer-set: the state's normalised time from which the trigger fires.
    float _normalizedTime = 0;
};

} // namespace Core::AnimationTriggers
