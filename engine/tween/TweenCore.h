#pragma once
// The library's inside: the state machine shared by value tweens, delayed calls and sequences.
// Only the tween library's own sources include this header.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Cancellation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine::Tween::Detail {

/// Runs `f` inside an exception boundary; false when it threw (the exception is logged).
bool Guard(const char* where, const std::function<void()>& f);

class TweenCore {
public:
    virtual ~TweenCore() = default;

    float duration = 0;
    float delay = 0;
    /// Number of loops; -1 repeats forever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    bool autoKill = true;
    bool paused = false;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> onUpdate;
    CancellationRegistration link;
    /// The sequence that drives this tween, or null when the library drives it.
    TweenCore* parent = nullptr;

    bool killed = false;
    bool started = false;
    bool completed = false;
    /// Seconds played including the delay; negative before a nested tween's start.
    double position = 0;

    /// Moves on by `dt` seconds of this tween's time.
    void Advance(double dt) { Goto(position + dt); }
    /// Moves to `position` (delay included), applying the value there and firing the callbacks crossed.
    void Goto(double target);
    void Kill(bool complete);
    void Restart(bool includeDelay);
    /// Delay plus every loop (infinite for endless loops).
    double FullDuration() const;
    /// Drops the callbacks and targets so that nothing they capture is kept alive by a dead tween.
    virtual void ReleaseCallbacks();

protected:
    /// Reads start values at the first step; false when the tween was killed doing so.
    virtual bool Startup() { return true; }
    /// Applies the state at `loopTime` seconds into a loop (0..duration).
    virtual void ApplyTime(float loopTime) = 0;
    /// The step that reached the end, just before OnComplete.
    virtual void OnReachedEnd() {}
    /// The tween was just killed.
    virtual void OnKilled() {}
    /// Eased progress at `loopTime`, by the curve when one is set.
    float EasedProgress(float loopTime) const;
    /// Runs a user callback inside the boundary (on a copy, so it may replace itself).
    static void Fire(const std::function<void()>& callback, const char* where);

private:
    void ApplyEnd();
    void Complete();
    bool _killing = false;
};

/// A zero-length tween that calls `callback` when it is reached (delayed calls, sequence callbacks).
std::shared_ptr<TweenCore> MakeCallbackCore(std::function<void()> callback);
/// An empty sequence's inside.
std::shared_ptr<TweenCore> MakeSequenceCore();

/// Hands a new tween to the library, which drives it until it is killed or nested in a sequence.
void Register(const std::shared_ptr<TweenCore>& tween);

} // namespace Engine::Tween::Detail
