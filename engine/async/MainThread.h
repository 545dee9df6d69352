#pragma once
// The main-thread queue: any thread may post an action; the scheduler drains the queue at
// FramePhase::FrameStart, in posting order. Actions posted while the queue drains run next frame.
// This queue is the only locked structure of the async and reactive facilities.
#include <coroutine>
#include <cstddef>
#include <functional>

namespace Engine::Async {

class MainThread {
public:
    /// Queues `action` for the main thread; callable from any thread.
    static void Post(std::function<void()> action);
    /// Whether the calling thread is the one recorded by SetMainThread (Scheduler::Install records it).
    static bool IsMainThread();
    static void SetMainThread();
    /// Runs the actions queued so far, each inside an exception boundary (frame start).
    static void Drain();
    static std::size_t PendingCount();
};

/// Continues the coroutine on the main thread: at once when already there, else at the next queue drain.
struct SwitchToMainThreadAwaiter {
    bool await_ready() const { return MainThread::IsMainThread(); }
    void await_suspend(std::coroutine_handle<> continuation) const {
        MainThread::Post([continuation] { continuation.resume(); });
    }
    void await_resume() const noexcept {}
};

/// `co_await SwitchToMainThread();` moves the rest of the coroutine to the main thread.
inline SwitchToMainThreadAwaiter SwitchToMainThread() { return {}; }

} // namespace Engine::Async
