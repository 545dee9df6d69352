#pragma once
// Awaits the marked moments (trigger behaviours) of one animator, such as the first-person hands'.
// Disposing the observer cancels every wait still pending.
#include "Scripts/Core/AnimationTriggers/AnimationStateBehaviourTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/IDisposable.h"
#include "engine/scene/Object.h"

#include <optional>
#include <string>
#include <utility>

namespace Core::Entity::Characters {

class AnimatorObserver : public Engine::Rx::IDisposable {
public:
    /// Whether a trigger came, and its key (nullopt when it did not).
    using TriggerResult = std::pair<bool, std::optional<std::string>>;

    explicit AnimatorObserver(Engine::Anim::Animator* animator);
    ~AnimatorObserver() override;
    AnimatorObserver(const AnimatorObserver&) = delete;
    AnimatorObserver& operator=(const AnimatorObserver&) = delete;

    /// The first trigger behaviour of the animator whose key equals `key` (exact comparison).
    bool TryGetBehaviour(const std::string& key, AnimationTriggers::AnimationStateBehaviourTrigger*& behaviour) const;
    bool HasBehaviour(const std::string& key) const;
    /// Waits up to `timeout` seconds of game time for the trigger keyed `hashKey`: (true, key) when it
    /// fired, (false, nullopt) on time-out or when the animator has no such trigger (then at once).
    /// Cancelled by Dispose.
    Engine::Async::Task<TriggerResult> TryAwaitTrigger(std::string hashKey, float timeout);
    /// Ends the observer's subscriptions and cancels the pending waits.
    void Dispose() override;

    /// Waits for the first value of `keys` until `timeout` seconds of game time pass (checked in the frame
    /// step); nullopt on time-out. Cancelled when `linked` is cancelled from outside; cancels `linked` itself
    /// when the wait ends, so nothing it links to keeps a registration.
    static Engine::Async::Task<std::optional<std::string>>
    AwaitFirstKey(Engine::Rx::Stream<std::string> keys, float timeout, Engine::CancellationSource linked);
    /// A source cancelled with `token` (or by its own Cancel).
    static Engine::CancellationSource Linked(const Engine::CancellationToken& token);

private:
    Engine::Handle<Engine::Anim::Animator> _animator;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::CancellationSource _cts;
};

} // namespace Core::Entity::Characters
