#pragma once
// Eager coroutine tasks for the main thread.
//
// A function returning Task<T> that uses co_await/co_return runs at once, on the caller's stack, up to its
// first suspension; the caller gets a Task handle that copies share. A failure inside the body never escapes
// the call: it is stored in the task and rethrown from `co_await task` or `Result()`. A body that ends with
// OperationCanceledException leaves the task canceled rather than faulted.
//
// Awaiters of a task resume synchronously inside the call that completes it (the scheduler's phase hook,
// a TaskCompletionSource setter, a cancellation callback). Every continuation runs inside an exception boundary.
#include "engine/async/ExceptionBoundary.h"
#include "engine/core/Errors.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Async {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <class T>
class Task;

namespace Detail {

/// Outcome and continuations of one task, shared by its handles, its coroutine and its completion source.
class TaskStateBase {
public:
    TaskStatus Status() const { return _status; }
    bool IsCompleted() const { return _status != TaskStatus::Pending; }
    const std::exception_ptr& Error() const { return _error; }

    /// Runs `continuation` when the task completes; at once (inside a boundary) when it already has.
    void OnCompleted(std::function<void()> continuation) {
        if (IsCompleted()) {
            Guard(continuation, "task continuation");
            return;
        }
        _continuations.push_back(std::move(continuation));
    }

    bool TrySetException(std::exception_ptr error) {
        if (IsCompleted() || !error) return false;
        _status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
        _error = std::move(error);
        RunContinuations();
        return true;
    }

    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    /// Rethrows the failure of a completed task; throws when the task is still pending.
    void ThrowIfNotSucceeded() const {
        if (_error) std::rethrow_exception(_error);
        if (!IsCompleted()) throw InvalidOperationException("The task has not completed yet.");
    }

protected:
    bool MarkSucceeded() {
        if (IsCompleted()) return false;
        _status = TaskStatus::Succeeded;
        return true;
    }

    void RunContinuations() {
        auto continuations = std::move(_continuations);
        _continuations.clear();
        for (auto& continuation : continuations) Guard(continuation, "task continuation");
    }

private:
    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _error;
    std::vector<std::function<void()>> _continuations;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        if (IsCompleted()) return false;
        _value.emplace(std::move(value));
        MarkSucceeded();
        RunContinuations();
        return true;
    }

    const T& Result() const {
        ThrowIfNotSucceeded();
        return *_value;
    }

    /// The value handed to an awaiter: a copy, or the value itself when T cannot be copied.
    T ResultForAwait() {
        ThrowIfNotSucceeded();
        if constexpr (std::is_copy_constructible_v<T>) return *_value;
        else return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() {
        if (!MarkSucceeded()) return false;
        RunContinuations();
        return true;
    }
    void Result() const { ThrowIfNotSucceeded(); }
    void ResultForAwait() { ThrowIfNotSucceeded(); }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return state->IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
        state->OnCompleted([awaiting] { awaiting.resume(); });
    }
    T await_resume() { return state->ResultForAwait(); }
};

/// Hands the coroutine's outcome to its task after the frame is gone, so awaiters never run on a dying frame.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> self) noexcept {
        auto outcome = self.promise().TakeOutcome();
        self.destroy();
        outcome.Apply();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct Outcome {
    std::shared_ptr<TaskState<T>> state;
    std::optional<T> value;
    std::exception_ptr error;
    void Apply() {
        if (error) state->TrySetException(std::move(error));
        else state->TrySetResult(std::move(*value));
    }
};

template <>
struct Outcome<void> {
    std::shared_ptr<TaskState<void>> state;
    std::exception_ptr error;
    void Apply() {
        if (error) state->TrySetException(std::move(error));
        else state->TrySetResult();
    }
};

template <class T>
class TaskPromiseBase {
public:
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

protected:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
    std::exception_ptr _error;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    template <class U>
    requires std::convertible_to<U&&, T>
    void return_value(U&& value) { _value.emplace(std::forward<U>(value)); }
    Outcome<T> TakeOutcome() { return {std::move(this->_state), std::move(_value), std::move(this->_error)}; }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() const noexcept {}
    Outcome<void> TakeOutcome() { return {std::move(_state), std::move(_error)}; }
};

/// What every task handle offers, whatever its result type.
template <class T>
class TaskBase {
public:
    TaskStatus Status() const { return _state->Status(); }
    /// Whether the task has finished in any way (succeeded, faulted or canceled).
    bool IsCompleted() const { return _state->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    /// The failure of a faulted or canceled task; null otherwise.
    std::exception_ptr Exception() const { return _state->Error(); }

    /// Runs `continuation` once the task completes (at once when it has), inside an exception boundary.
    void ContinueWith(std::function<void()> continuation) const { _state->OnCompleted(std::move(continuation)); }
    /// ContinueWith that hands the continuation the final status and failure, so it need not hold the task.
    void ContinueWithOutcome(std::function<void(TaskStatus, const std::exception_ptr&)> continuation) const {
        auto* state = _state.get();
        _state->OnCompleted(
            [state, continuation = std::move(continuation)] { continuation(state->Status(), state->Error()); });
    }

    /// Lets the task run on unobserved: a failure is logged, a cancellation is ignored quietly.
    void Forget() const {
        auto* state = _state.get();
        _state->OnCompleted([state] {
            if (state->Status() == TaskStatus::Faulted) LogException(state->Error(), "async task");
        });
    }

    TaskAwaiter<T> operator co_await() const noexcept { return {_state}; }

    bool operator==(const TaskBase& other) const { return _state == other._state; }

protected:
    explicit TaskBase(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    std::shared_ptr<TaskState<T>> _state;
};

} // namespace Detail

/// An eager task that produces a T.
template <class T>
class Task final : public Detail::TaskBase<T> {
public:
    using promise_type = Detail::TaskPromise<T>;

    /// A task already completed with a value-initialised T.
    Task() requires std::default_initializable<T> : Task(FromResult(T{})) {}
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : Detail::TaskBase<T>(std::move(state)) {}

    static Task FromResult(T value) {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }

    /// The value; rethrows the failure of a faulted or canceled task, InvalidOperationException while pending.
    const T& Result() const { return this->_state->Result(); }
};

/// An eager task without a result.
template <>
class Task<void> final : public Detail::TaskBase<void> {
public:
    using promise_type = Detail::TaskPromise<void>;

    /// A task that has already succeeded.
    Task() : Task(CompletedTask()) {}
    explicit Task(std::shared_ptr<Detail::TaskState<void>> state) : Detail::TaskBase<void>(std::move(state)) {}

    static Task CompletedTask() {
        auto state = std::make_shared<Detail::TaskState<void>>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<Detail::TaskState<void>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = std::make_shared<Detail::TaskState<void>>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }

    /// Rethrows the failure of a faulted or canceled task; InvalidOperationException while pending.
    void Result() const { _state->Result(); }
};

template <class T>
Task<T> Detail::TaskPromise<T>::get_return_object() {
    return Task<T>(this->_state);
}

inline Task<void> Detail::TaskPromise<void>::get_return_object() { return Task<void>(_state); }

/// Fire-and-forget: a failure of `task` is logged with Log::Exception, a cancellation is ignored.
template <class T>
void Forget(const Task<T>& task) {
    task.Forget();
}

} // namespace Engine::Async
