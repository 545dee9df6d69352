/*
 * Moves a tween along its timeline: Goto turns an absolute position, delay included, into a time
 * within the current loop and hands it to the subclass's ApplyTime, or goes to Complete once the
 * last loop is over. User callbacks run behind Guard but may kill or restart the very tween that
 * fired them, so `killed` is checked again before more state is applied. Kill sets `_killing` for
 * its whole run and `killed` only after the optional completion.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace Engine::Tween::Detail {

bool Guard(const char* where, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, where);
    } catch (...) {
        Log::Write(LogLevel::Exception, std::string(where) + ": unknown exception");
    }
    return false;
}

void TweenCore::Fire(const std::function<void()>& callback, const char* where) {
    if (!callback) return;
    auto copy = callback;
    Guard(where, copy);
}

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // With delay 1, duration 2 and 3 loops this gives 7.
    return delay + static_cast<double>(duration) * std::max(loops, 1);
}

float TweenCore::EasedProgress(float loopTime) const {
    const float t = duration > 0 ? loopTime / duration : 1.0f;
    if (curve) {
        const float length = curve->Length() > 0 ? curve->Keys().back().time : 0.0f;
        return curve->Evaluate(t * length);
    }
    return Evaluate(ease, t);
}

void TweenCore::Goto(double target) {
    if (killed) return;
    const double previous = position;
    position = target;
    if (position < delay) {
        // Back before the start (a sequence rewinding): show the start state again.
        if (started && previous >= delay) ApplyTime(0);
        completed = false;
        return;
    }
    // Startup waits for the first step past the delay, so a start value changed during the delay
    // is still picked up.
    if (!started) {
        started = true;
        if (!Startup() || killed) return;
    }
    const double local = position - delay;
    const bool finite = loops >= 0;
    // A zero duration ends here even with endless loops, which also keeps the divisions below away
    // from zero.
    if (duration <= 0 || (finite && local >= static_cast<double>(duration) * std::max(loops, 1))) {
        if (!completed) Complete();
        return;
    }
    completed = false;
    // With duration 2, a local time of 2.5 is loop 1 at 0.5; Yoyo plays that loop backwards and
    // applies 1.5.
    const double loopIndex = std::floor(local / duration);
    double loopTime = local - loopIndex * duration;
    if (loopType == LoopType::Yoyo && std::fmod(loopIndex, 2.0) == 1.0) loopTime = duration - loopTime;
    ApplyTime(static_cast<float>(loopTime));
    if (killed) return;
    Fire(onUpdate, "tween OnUpdate");
}

void TweenCore::ApplyEnd() {
    // Two Yoyo loops finish back at the start, three at the end.
    const bool endsAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    ApplyTime(endsAtStart ? 0.0f : duration);
}

void TweenCore::Complete() {
    // `killed` turns true only when a Kill has finished, so a Kill(true) in progress still completes here.
    ApplyEnd();
    if (killed) return;
    Fire(onUpdate, "tween OnUpdate");
    if (killed) return;
    completed = true;
    OnReachedEnd();
    Fire(onComplete, "tween OnComplete");
    // An OnComplete callback may have restarted the tween, which clears `completed`; it must then
    // live on.
    if (!killed && !_killing && completed && autoKill && !parent) Kill(false);
}

void TweenCore::Kill(bool complete) {
    // Keeps a callback fired below from entering Kill a second time.
    if (killed || _killing) return;
    _killing = true;
    if (complete && !completed) {
        if (!started) {
            started = true;
            Startup();
        }
        Complete();
    }
    killed = true;
    paused = false;
    link.Dispose();
    OnKilled();
    Fire(onKill, "tween OnKill");
    _killing = false;
}

void TweenCore::Restart(bool includeDelay) {
    if (killed || parent) return;
    // A tween that has not started has no start value to re-apply.
    if (started) ApplyTime(0);
    if (killed) return;
    position = includeDelay ? 0.0 : delay;
    completed = false;
    paused = false;
}

namespace {

/// A tween with no value: it only waits out its delay, then calls its callback.
class CallbackTween final : public TweenCore {
public:
    explicit CallbackTween(std::function<void()> callback) : _callback(std::move(callback)) {}
    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        _callback = nullptr;
    }

protected:
    void ApplyTime(float) override {}
    // With zero duration the first step past the delay goes straight to Complete, which calls this
    // before OnComplete.
    void OnReachedEnd() override { Fire(_callback, "tween callback"); }

private:
    std::function<void()> _callback;
};

} // namespace

std::shared_ptr<TweenCore> MakeCallbackCore(std::function<void()> callback) {
    return std::make_shared<CallbackTween>(std::move(callback));
}

void TweenCore::ReleaseCallbacks() {
    onComplete = nullptr;
    onKill = nullptr;
    onUpdate = nullptr;
}

} // namespace Engine::Tween::Detail
