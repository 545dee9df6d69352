#pragma once
// Work off the main thread with the result back on it: RunOnWorker starts `work` on a new thread and
// completes its task on the main thread (at the next drain of the main-thread queue) with the value or
// the exception of `work`. Canceling the token cancels the task at once; the worker still runs to its
// end and its result is dropped.
#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Cancellation.h"

#include <memory>
#include <thread>
#include <type_traits>

namespace Engine::Async {

/// Runs `work` on a worker thread; the task completes on the main thread. `work` must not touch main-thread state.
template <class F>
Task<std::invoke_result_t<F&>> RunOnWorker(F work, CancellationToken token = {}) {
    using R = std::invoke_result_t<F&>;
    TaskCompletionSource<R> source;
    if (token.IsCancellationRequested()) {
        source.TrySetCanceled();
        return source.GetTask();
    }
    // Touched on the main thread only: created here, disposed by the posted completion.
    auto registration = std::make_shared<CancellationRegistration>();
    *registration = token.Register([source]() mutable { source.TrySetCanceled(); });
    auto task = source.GetTask();
    try {
        std::thread([work = std::move(work), source = std::move(source), registration]() mutable {
            // The completion takes the worker's references, so they are released on the main thread.
            std::function<void()> finish;
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    finish = [source = std::move(source), registration = std::move(registration)]() mutable {
                        registration->Dispose();
                        source.TrySetResult();
                    };
                } else {
                    auto value = std::make_shared<R>(work());
                    finish = [source = std::move(source), registration = std::move(registration),
                              value = std::move(value)]() mutable {
                        registration->Dispose();
                        source.TrySetResult(std::move(*value));
                    };
                }
            } catch (...) {
                finish = [source = std::move(source), registration = std::move(registration),
                          error = std::current_exception()]() mutable {
                    registration->Dispose();
                    source.TrySetException(error);
                };
            }
            MainThread::Post(std::move(finish));
        }).detach();
    } catch (...) {
        registration->Dispose();
        return Task<R>::FromException(std::current_exception());
    }
    return task;
}

} // namespace Engine::Async
