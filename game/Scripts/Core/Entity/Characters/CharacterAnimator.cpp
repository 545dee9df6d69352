/*
 * Prepares an animator for clip swaps and turns what its trigger behaviours report into streams
 * other code can subscribe to. Awake must run first: it builds the key stream that attacks wait on
 * and puts an override controller on the animator. ObserveAnimationEvents then has to connect the
 * behaviours, because those subscriptions are what feed the key subject; without them an attack's
 * wait ends in a time-out. PlayAttackAction ties it together by swapping the clip, setting the
 * trigger's time, starting the state and waiting for a key.
 */
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"

#include "Scripts/Core/AnimationTriggers/AnimationStateBehaviourTrigger.h"
#include "Scripts/Core/Entity/Characters/AnimatorObserver.h"
#include "Scripts/Utils/Constants/AHash.h"
#include "engine/scene/FieldTraits.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/GameObject.h"

namespace Core::Entity::Characters {

using AnimationTriggers::AnimationStateBehaviourTrigger;
using Engine::Anim::AnimatorOverrideController;
using Engine::Anim::StateEventInfo;

namespace {

constexpr const char* ATTACK_STATE = "Action";
constexpr const char* ATTACK_TRIGGER_KEY = "SwapAction";

} // namespace

// Leaves the object's name out when there is no game object, so error texts can be built at any
// time.
std::string CharacterAnimator::Describe() const {
    return "CharacterAnimator" + (gameObject() ? " on \"" + gameObject()->Name() + "\"" : std::string());
}

void CharacterAnimator::Awake() {
    _actionObservable = _animationTrigger->AsObservable();
    WrapController();
}

// Leaves _overrideController empty when the animator or its controller is missing. OverrideClip
// then does nothing, and attacks play whatever clip the state already has.
void CharacterAnimator::WrapController() {
    Engine::Anim::Animator* animator = Animator.Get();
    if (!animator) {
        Engine::Log::Error(Describe() + ": the field Animator is not set");
        return;
    }
    std::shared_ptr<Engine::Anim::AnimatorController> base;
    std::vector<AnimatorOverrideController::ClipPair> inherited;
    if (auto controller = std::dynamic_pointer_cast<Engine::Anim::AnimatorController>(animator->Controller)) {
        base = controller;
    } else if (auto overrides = std::dynamic_pointer_cast<AnimatorOverrideController>(animator->Controller)) {
        // Already an override (shared by content): wrap its base and keep its replacements.
        base = overrides->Controller;
        inherited = overrides->GetOverrides();
    }
    if (!base) {
        Engine::Log::Error(Describe() + ": the animator has no controller to override");
        return;
    }
    // A new override controller is made for this instance, so swapping a clip here does not change
    // an override asset that other bodies share.
    _overrideController = std::make_shared<AnimatorOverrideController>(base);
    if (!inherited.empty()) _overrideController->ApplyOverrides(inherited);
    animator->SetRuntimeAnimatorController(_overrideController);
    // Read back after the inherited replacements are applied, so the cached list holds them too.
    // OverrideClip later reapplies this whole list.
    _overrides = _overrideController->GetOverrides();
}

// Collected anew on each call. Without an animator the list is empty, so observing connects
// nothing and PlayAttackAction throws before it reaches the animator.
std::vector<AnimationStateBehaviourTrigger*> CharacterAnimator::Triggers() const {
    Engine::Anim::Animator* animator = Animator.Get();
    if (!animator) return {};
    return animator->GetBehaviours<AnimationStateBehaviourTrigger>();
}

// Call this once per object: each call adds another set of subscriptions, so a second one would
// raise every event twice.
void CharacterAnimator::ObserveAnimationEvents() {
    const Engine::CancellationToken lifetime = DestroyToken();
    for (AnimationStateBehaviourTrigger* trigger : Triggers()) {
        // The lambdas capture the shared subject and not `this`, so a late event cannot reach a
        // destroyed component.
        Engine::Rx::AddTo(trigger->OnStateExitAsObservable().Subscribe(
                              [exit = _animationTriggerExit](const StateEventInfo& e) { exit->OnNext(e.StateInfo); }),
                          lifetime);
        Engine::Rx::AddTo(
            trigger->OnStateEnterAsObservable().Subscribe(
                [enter = _animationTriggerEnter](const StateEventInfo& e) { enter->OnNext(e.StateInfo); }),
            lifetime);
        Engine::Rx::AddTo(
            trigger->Trigger().Subscribe([raised = _animationTrigger](const std::string& key) { raised->OnNext(key); }),
            lifetime);
    }
}

// The clip is replaced before the trigger is looked up, so it stays replaced even when the task
// fails.
Engine::Async::Task<bool> CharacterAnimator::PlayAttackAction(std::shared_ptr<Engine::Anim::AnimationClip> clip,
                                                              float triggetTime) {
    OverrideClip(std::move(clip));
    AnimationStateBehaviourTrigger* swap = nullptr;
    for (AnimationStateBehaviourTrigger* trigger : Triggers())
        if (trigger->AnimationTriggerKey() == ATTACK_TRIGGER_KEY) {
            swap = trigger;
            break;
        }
    if (!swap)
        throw Engine::InvalidOperationException(Describe() + ": the animator has no trigger behaviour keyed \"" +
                                                ATTACK_TRIGGER_KEY + "\"");
    // Set before Play, so the state starts with this attack's trigger time and not the previous
    // one's.
    swap->NormalizedTime = triggetTime;
    Animator->Play(ATTACK_STATE);
    Engine::CancellationSource linked = AnimatorObserver::Linked(DestroyToken());
    // The stream carries the keys of all connected behaviours, and the first one to arrive ends
    // the wait. A key after 0.6 seconds gives true; none within 2 seconds gives nullopt, hence
    // false.
    const std::optional<std::string> key =
        co_await AnimatorObserver::AwaitFirstKey(_actionObservable, ATTACK_TRIGGER_TIMEOUT, linked);
    co_return key.has_value();
}

void CharacterAnimator::OverrideClip(std::shared_ptr<Engine::Anim::AnimationClip> clip) {
    if (!_overrideController) return;
    for (auto& pair : _overrides)
        if (pair.first == ClipToOverride) {
            // Moving `clip` inside the loop is sound because the function returns right after this
            // match. The original clip stays as the pair's first element, so the next swap finds
            // it again.
            pair = {ClipToOverride, std::move(clip)};
            _overrideController->ApplyOverrides(_overrides);
            return;
        }
}

void CharacterAnimator::Impact() {
    if (Engine::Anim::Animator* animator = Animator.Get()) animator->SetTrigger(Utils::Constants::AHash::Impact);
}

// The subjects exist from construction, so listeners may subscribe before Awake or
// ObserveAnimationEvents has run.
Engine::Rx::Stream<std::string> CharacterAnimator::AnimationTrigger() const {
    return _animationTrigger->AsObservable();
}

Engine::Rx::Stream<Engine::Anim::AnimatorStateInfo> CharacterAnimator::AnimationTriggerEnter() const {
    return _animationTriggerEnter->AsObservable();
}

Engine::Rx::Stream<Engine::Anim::AnimatorStateInfo> CharacterAnimator::AnimationTriggerExit() const {
    return _animationTriggerExit->AsObservable();
}

void CharacterAnimator::Reflect(Engine::TypeBuilder<CharacterAnimator>& b) {
    b.Field("Animator", &CharacterAnimator::Animator).Field("ClipToOverride", &CharacterAnimator::ClipToOverride);
}

} // namespace Core::Entity::Characters
