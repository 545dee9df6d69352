#pragma once
// A body's animator wrapper: plays attack clips in the animator's "Action" state, turns the marked
// moments of its trigger behaviours into events and sets the "Impact" reaction.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/async/Task.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::AnimationTriggers {
class AnimationStateBehaviourTrigger;
}

namespace Core::Entity::Characters {

class CharacterAnimator : public Engine::Component {
public:
    /// Seconds of game time PlayAttackAction waits for the attack's trigger.
    static constexpr float ATTACK_TRIGGER_TIMEOUT = 2.0f;

    CharacterAnimator() = default;
    /// Copies the designer links; the events and the override controller belong to one instance.
    CharacterAnimator(const CharacterAnimator& other)
        : Engine::Component(other), Animator(other.Animator), ClipToOverride(other.ClipToOverride) {}

    /// Wraps the animator's controller for clip overrides and builds the trigger-key stream.
    void Awake() override;

    /// Connects every trigger behaviour of the animator to the three events, for the object's life.
    void ObserveAnimationEvents();
    /// Plays `clip` in the "Action" state with the "SwapAction" trigger at `triggetTime` and answers
    /// whether a trigger key came within ATTACK_TRIGGER_TIMEOUT seconds of game time. The task fails with
    /// InvalidOperationException when the animator has no "SwapAction" trigger behaviour, and is cancelled
    /// when the object is destroyed.
    Engine::Async::Task<bool> PlayAttackAction(std::shared_ptr<Engine::Anim::AnimationClip> clip, float triggetTime);
    /// Puts `clip` in place of ClipToOverride; nothing when the controller does not use that clip.
    void OverrideClip(std::shared_ptr<Engine::Anim::AnimationClip> clip);
    /// Sets the animator trigger "Impact".
    void Impact();

    /// Raised with the key of each trigger behaviour that fires (once connected).
    Engine::Rx::Stream<std::string> AnimationTrigger() const;
    Engine::Rx::Stream<Engine::Anim::AnimatorStateInfo> AnimationTriggerEnter() const;
    Engine::Rx::Stream<Engine::Anim::AnimatorStateInfo> AnimationTriggerExit() const;

    Engine::Handle<Engine::Anim::Animator> Animator;
    /// The placeholder clip of the "Action" state.
    std::shared_ptr<Engine::Anim::AnimationClip> ClipToOverride;

    static void Reflect(Engine::TypeBuilder<CharacterAnimator>& b);

private:
    /// The trigger behaviours of the animator, layer by layer in state order.
    std::vector<AnimationTriggers::AnimationStateBehaviourTrigger*> Triggers() const;
    void WrapController();
    /// "CharacterAnimator on \"<object>\"" for error texts.
    std::string Describe() const;

    Engine::Rx::Stream<std::string> _actionObservable;
    std::shared_ptr<Engine::Rx::Subject<std::string>> _animationTrigger =
        std::make_shared<Engine::Rx::Subject<std::string>>();
    std::shared_ptr<Engine::Rx::Subject<Engine::Anim::AnimatorStateInfo>> _animationTriggerEnter =
        std::make_shared<Engine::Rx::Subject<Engine::Anim::AnimatorStateInfo>>();
    std::shared_ptr<Engine::Rx::Subject<Engine::Anim::AnimatorStateInfo>> _animationTriggerExit =
        std::make_shared<Engine::Rx::Subject<Engine::Anim::AnimatorStateInfo>>();
    std::shared_ptr<Engine::Anim::AnimatorOverrideController> _overrideController;
    std::vector<Engine::Anim::AnimatorOverrideController::ClipPair> _overrides;
};

} // namespace Core::Entity::Characters
