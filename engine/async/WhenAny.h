#pragma once
// Races and joins of tasks.
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Errors.h"

#include <vector>

namespace Engine::Async {

namespace Detail {

template <class T>
void RaceInto(TaskCompletionSource<int>& winner, const Task<T>& task, int index) {
    // The continuation must not hold `task`: a loser that never completes would keep itself alive.
    task.ContinueWithOutcome([winner, index](TaskStatus status, const std::exception_ptr& error) mutable {
        if (status == TaskStatus::Succeeded) winner.TrySetResult(index);
        else winner.TrySetException(error);
    });
}

template <class T>
Task<void> IgnoreResult(Task<T> task) {
    co_await task;
}

} // namespace Detail

// Among tasks complete already, the first in argument order wins; a winner that faulted or was canceled
// fails or cancels the race the same way.
/// Completes with the index of the first task to complete.
template <class... Ts>
Task<int> WhenAny(const Task<Ts>&... tasks) {
    static_assert(sizeof...(Ts) > 0, "WhenAny needs at least one task");
    TaskCompletionSource<int> winner;
    int index = 0;
    (Detail::RaceInto(winner, tasks, index++), ...);
    return winner.GetTask();
}

/// WhenAny over a list; an empty list throws ArgumentException.
inline Task<int> WhenAny(const std::vector<Task<void>>& tasks) {
    if (tasks.empty()) throw ArgumentException("The tasks argument contains no tasks.", "tasks");
    TaskCompletionSource<int> winner;
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i) Detail::RaceInto(winner, tasks[i], i);
    return winner.GetTask();
}

/// Completes when every task has; then rethrows the first failure in list order, if any.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

/// WhenAll over tasks of any result types; the results are left in the tasks.
template <class... Ts>
Task<void> WhenAll(const Task<Ts>&... tasks) {
    return WhenAll(std::vector<Task<void>>{Detail::IgnoreResult(tasks)...});
}

} // namespace Engine::Async
