#pragma once
// A task completed by hand: the first of TrySetResult, TrySetException and TrySetCanceled wins,
// later calls return false and change nothing. Awaiters resume inside the winning call.
#include "engine/async/Task.h"

namespace Engine::Async {

/// Completes a Task<T> from outside a coroutine; copies share the same task.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<Detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }
    bool TrySetResult(T value) { return _state->TrySetResult(std::move(value)); }
    /// Fails the task; an OperationCanceledException cancels it instead.
    bool TrySetException(std::exception_ptr error) { return _state->TrySetException(std::move(error)); }
    bool TrySetCanceled() { return _state->TrySetCanceled(); }

private:
    std::shared_ptr<Detail::TaskState<T>> _state;
};

template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource() : _state(std::make_shared<Detail::TaskState<void>>()) {}

    Task<void> GetTask() const { return Task<void>(_state); }
    bool TrySetResult() { return _state->TrySetResult(); }
    /// Fails the task; an OperationCanceledException cancels it instead.
    bool TrySetException(std::exception_ptr error) { return _state->TrySetException(std::move(error)); }
    bool TrySetCanceled() { return _state->TrySetCanceled(); }

private:
    std::shared_ptr<Detail::TaskState<void>> _state;
};

} // namespace Engine::Async
