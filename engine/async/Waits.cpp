/*
 * Turns scheduler conditions and cancellation tokens into awaitable tasks. Each wait is a short
 * coroutine that picks a condition and awaits one FrameWait, which hands the condition to the
 * scheduler and then registers with the token. Whichever of the two callbacks runs first resumes
 * the coroutine, and await_resume returns, rethrows or reports the cancellation.
 */
#include "engine/async/Waits.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"

#include <coroutine>

namespace Engine::Async {
namespace {

// Suspends the coroutine until a scheduler condition holds or the token cancels, whichever comes first.
class FrameWait {
public:
    FrameWait(FramePhase phase, Scheduler::Condition ready, CancellationToken token)
        : _phase(phase), _ready(std::move(ready)), _token(std::move(token)) {}
    // Both callbacks capture `this`, so the awaiter must stay at one address while the coroutine
    // is suspended.
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;

    // Returning true skips await_suspend, so a token canceled beforehand schedules nothing and
    // goes straight to the throw in await_resume.
    bool await_ready() {
        _canceled = _token.IsCancellationRequested();
        return _canceled;
    }

    void await_suspend(std::coroutine_handle<> awaiting) {
        _wait = Scheduler::Schedule(_phase, std::move(_ready), [this, awaiting](std::exception_ptr error) {
            // Dispose must come before the resume: the resumed coroutine may destroy this awaiter,
            // so no member is touched after awaiting.resume().
            _registration.Dispose();
            _error = std::move(error);
            awaiting.resume();
        });
        // Registered after `_wait` is assigned, because this callback cancels that handle to keep
        // the scheduler from resuming the coroutine a second time.
        _registration = _token.Register([this, awaiting] {
            _wait.Cancel();
            _canceled = true;
            awaiting.resume();
        });
    }

    void await_resume() const {
        if (_canceled) throw OperationCanceledException();
        if (_error) std::rethrow_exception(_error);
    }

private:
    FramePhase _phase;
    Scheduler::Condition _ready;
    CancellationToken _token;
    WaitHandle _wait;
    CancellationRegistration _registration;
    std::exception_ptr _error;
    bool _canceled = false;
};

} // namespace

Task<void> Yield(FramePhase phase, CancellationToken token) { co_await FrameWait(phase, Scheduler::NextRun(), token); }

Task<void> NextFrame(CancellationToken token) {
    co_await FrameWait(FramePhase::Update, Scheduler::FrameReached(Time::FrameCount() + 1), token);
}

Task<void> DelayFrame(int frames, CancellationToken token, FramePhase phase) {
    if (frames <= 0) {
        co_await FrameWait(phase, Scheduler::NextRun(), token);
    } else {
        // In frame 10, a delay of 3 waits for frame 13.
        co_await FrameWait(phase, Scheduler::FrameReached(Time::FrameCount() + frames), token);
    }
}

Task<void> Delay(double seconds, CancellationToken token, TimeKind kind, FramePhase phase) {
    co_await FrameWait(phase, Scheduler::AfterSeconds(seconds < 0 ? 0 : seconds, kind), token);
}

Task<void> WaitUntil(std::function<bool()> predicate, FramePhase phase, CancellationToken token) {
    if (!predicate) throw ArgumentNullException("predicate");
    // Checked before the predicate, so a canceled token wins even when the condition already
    // holds.
    token.ThrowIfCancellationRequested();
    if (predicate()) co_return;
    co_await FrameWait(phase, std::move(predicate), token);
}

Task<void> WaitForEndOfPhysicsStep(CancellationToken token) {
    co_await FrameWait(FramePhase::EndOfPhysicsStep, Scheduler::NextRun(), token);
}

Task<void> WaitForEndOfFrame(CancellationToken token) {
    co_await FrameWait(FramePhase::EndOfFrame, Scheduler::NextRun(), token);
}

} // namespace Engine::Async
