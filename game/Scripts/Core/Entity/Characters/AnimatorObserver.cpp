/*
 * Waits, with a time limit, for a key raised by one of an animator's state behaviours.
 * TryAwaitTrigger finds the behaviour, then AwaitFirstKey races its key stream against a delay.
 * The wait runs under a source linked to the observer's own, so Dispose cancels waits in progress.
 * A behaviour that is not found and a time-out both give a false result without a key.
 */
#include "Scripts/Core/Entity/Characters/AnimatorObserver.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAny.h"

namespace Core::Entity::Characters {

using AnimationTriggers::AnimationStateBehaviourTrigger;
using Engine::Async::Task;

Engine::CancellationSource AnimatorObserver::Linked(const Engine::CancellationToken& token) {
    return Engine::CancellationSource::CreateLinked({token});
}

AnimatorObserver::AnimatorObserver(Engine::Anim::Animator* animator) : _animator(animator) {}

AnimatorObserver::~AnimatorObserver() { Dispose(); }

bool AnimatorObserver::TryGetBehaviour(const std::string& key, AnimationStateBehaviourTrigger*& behaviour) const {
    behaviour = nullptr;
    Engine::Anim::Animator* animator = _animator.Get();
    if (!animator) return false;
    // When several behaviours share a key, the first one in the animator's order is taken.
    for (AnimationStateBehaviourTrigger* trigger : animator->GetBehaviours<AnimationStateBehaviourTrigger>())
        if (trigger->AnimationTriggerKey() == key) {
            behaviour = trigger;
            return true;
        }
    return false;
}

bool AnimatorObserver::HasBehaviour(const std::string& key) const {
    AnimationStateBehaviourTrigger* behaviour = nullptr;
    return TryGetBehaviour(key, behaviour);
}

Task<AnimatorObserver::TriggerResult> AnimatorObserver::TryAwaitTrigger(std::string hashKey, float timeout) {
    AnimationStateBehaviourTrigger* behaviour = nullptr;
    if (!TryGetBehaviour(hashKey, behaviour)) co_return TriggerResult{false, std::nullopt};
    Engine::CancellationSource linked = Linked(_cts.Token());
    // hashKey only picks the behaviour; the first key its stream delivers completes the wait and
    // is returned as it came.
    std::optional<std::string> key = co_await AwaitFirstKey(behaviour->Trigger(), timeout, linked);
    co_return TriggerResult{key.has_value(), std::move(key)};
}

void AnimatorObserver::Dispose() {
    _compositeDisposable.Dispose();
    if (!_cts.IsCancellationRequested()) _cts.Cancel();
}

Task<std::optional<std::string>> AnimatorObserver::AwaitFirstKey(Engine::Rx::Stream<std::string> keys, float timeout,
                                                                 Engine::CancellationSource linked) {
    const Engine::CancellationToken token = linked.Token();
    token.ThrowIfCancellationRequested();
    Engine::Async::TaskCompletionSource<std::string> arrived;
    // Both lambdas hold copies of the completion source, and the copies complete the same task.
    // The Try form lets a second key, or a cancellation after the key, pass without effect.
    Engine::Rx::DisposablePtr subscription =
        keys.Subscribe([arrived](const std::string& key) mutable { arrived.TrySetResult(key); });
    Engine::CancellationRegistration registration = token.Register([arrived]() mutable { arrived.TrySetCanceled(); });
    Task<void> expiry = Engine::Async::Delay(timeout, token);
    int first = -1;
    try {
        first = co_await Engine::Async::WhenAny(arrived.GetTask(), expiry);
    } catch (...) {
        // Disposed on the failure path too, so the stream does not keep a subscriber whose wait
        // has ended.
        subscription->Dispose();
        throw;
    }
    subscription->Dispose();
    // The time-out (or the key) ends the wait: cancelling the linked source stops the other side.
    if (!linked.IsCancellationRequested()) linked.Cancel();
    // Index 0 is the key task, already complete here, so its result is ready; index 1 is the delay
    // and yields an empty value.
    if (first == 0) co_return arrived.GetTask().Result();
    co_return std::nullopt;
}

} // namespace Core::Entity::Characters
