/*
 * Builds both time-based streams on one timer class that differs only in whether it repeats. Each
 * subscription creates and arms its own timer, whose scheduled callback notifies the observer and
 * then either schedules the next wait or completes.
 */
#include "engine/rx/Observable.h"

namespace Engine::Rx::Observable {
namespace {

// One subscription's timer. While armed, the scheduler's callback owns it, so it runs on even when
// the caller drops the subscription handle; Dispose disarms it.
class FrameTimer final : public IDisposable, public std::enable_shared_from_this<FrameTimer> {
public:
    FrameTimer(ObserverPtr<std::int64_t> observer, double seconds, TimeKind kind, bool repeat)
        : _observer(std::move(observer)), _seconds(seconds < 0 ? 0 : seconds), _kind(kind), _repeat(repeat) {}

    void Arm() {
        // The callback's shared pointer keeps the timer alive while it waits. shared_from_this
        // needs an existing shared owner, so arming is a separate step after make_shared and
        // cannot move into the constructor.
        _wait = Async::Scheduler::Schedule(FramePhase::Update, Async::Scheduler::AfterSeconds(_seconds, _kind),
                                           [self = shared_from_this()](std::exception_ptr error) {
                                               if (!error) self->Fire();
                                           });
    }

    void Dispose() override {
        _disposed = true;
        _wait.Cancel();
    }

private:
    void Fire() {
        if (_disposed) return;
        _observer->OnNext(_count++);
        // The observer may dispose this timer from inside OnNext; without this second check a
        // repeating timer would arm itself again and a single one would still complete.
        if (_disposed) return;
        if (_repeat) Arm();
        else _observer->OnCompleted();
    }

    ObserverPtr<std::int64_t> _observer;
    double _seconds;
    TimeKind _kind;
    bool _repeat;
    bool _disposed = false;
    std::int64_t _count = 0;
    Async::WaitHandle _wait;
};

Stream<std::int64_t> MakeTimer(double seconds, TimeKind kind, bool repeat) {
    return Detail::MakeStream<std::int64_t>([seconds, kind, repeat](ObserverPtr<std::int64_t> observer) {
        auto timer = std::make_shared<FrameTimer>(std::move(observer), seconds, kind, repeat);
        timer->Arm();
        return DisposablePtr(timer);
    });
}

} // namespace

Stream<std::int64_t> Timer(double seconds, TimeKind kind) { return MakeTimer(seconds, kind, false); }

Stream<std::int64_t> Interval(double seconds, TimeKind kind) { return MakeTimer(seconds, kind, true); }

} // namespace Engine::Rx::Observable
