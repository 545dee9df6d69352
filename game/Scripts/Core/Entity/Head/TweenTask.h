#pragma once
// Awaiting a tween from a task.
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/tween/TweenHandle.h"

namespace Core::Entity::Head {

/// Completes when `tween` reaches its end; cancelled when the tween is killed first (its link ended).
inline Engine::Async::Task<void> ToTask(Engine::Tween::TweenHandle tween) {
    Engine::Async::TaskCompletionSource<void> done;
    tween.OnComplete([done]() mutable { done.TrySetResult(); }).OnKill([done]() mutable { done.TrySetCanceled(); });
    return done.GetTask();
}

} // namespace Core::Entity::Head
