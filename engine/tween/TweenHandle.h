#pragma once
// A handle to a running tween (a value tween, a delayed call or a sequence). Handles are cheap to copy;
// every copy refers to the same tween. A default handle, or one whose tween was killed, ignores
// every call and reports the tween inactive.
//
// Setters return the handle for chaining; configure a tween before its first update (a tween added to
// a sequence keeps the timing it had when it was added).
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace Engine {
class AnimationCurve;
class CancellationToken;
} // namespace Engine

namespace Engine::Tween {

namespace Detail {
class TweenCore;
}

/// How a tween with several loops plays each repeat.
enum class LoopType {
    Restart, ///< every loop runs from start to end
    Yoyo,    ///< loops alternate: start to end, then end back to start
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}

    TweenHandle& SetEase(Ease ease);
    /// Eases by a curve: linear progress 0..1 maps onto the curve's times 0..(last key time).
    TweenHandle& SetEase(const AnimationCurve& curve);
    /// Seconds before the tween starts; no value is read or written during the delay.
    TweenHandle& SetDelay(float seconds);
    /// Number of loops (-1 repeats forever) and how each repeat plays.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on unscaled (real) frame time, so the time scale does not slow or stop it.
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// Whether the tween is killed when it completes (the default); a kept tween can be restarted.
    TweenHandle& SetAutoKill(bool autoKill);
    /// Kills the tween (without completing it) when `token` is cancelled, at once if it already is.
    TweenHandle& SetLink(const CancellationToken& token);
    /// Called once the tween has reached its end, after the last value was applied.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Called when the tween is killed, whether it completed or not.
    TweenHandle& OnKill(std::function<void()> callback);
    /// Called after each step that applied a value.
    TweenHandle& OnUpdate(std::function<void()> callback);

    /// Stops the tween for good; with `complete` it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    void Pause();
    /// Resumes a paused tween.
    void Play();
    /// Plays again from the beginning (of the delay, when `includeDelay`); the start value is re-applied.
    void Restart(bool includeDelay = true);

    /// Not yet killed.
    bool IsActive() const;
    /// Active, not paused and not complete (a tween in its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played, including the delay.
    float Elapsed() const;
    /// Seconds of one loop, without the delay.
    float Duration() const;

    bool operator==(const TweenHandle& other) const { return _core == other._core; }
    /// The tween behind the handle (for the library's own use).
    const std::shared_ptr<Detail::TweenCore>& Core() const { return _core; }

private:
    std::shared_ptr<Detail::TweenCore> _core;
};

} // namespace Engine::Tween
