#pragma once
// A sequence plays tweens on one timeline: appended ones one after another, joined ones together with
// the previous, inserted ones at a given time. Build it before its first update; it is played and
// configured like any tween (delay, loops, callbacks, kill). Nested tweens are driven by the sequence
// only: their own time mode and pausing are ignored, and killing the sequence kills them.
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace Engine::Tween {

class Sequence : public TweenHandle {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : TweenHandle(std::move(core)) {}

    /// Adds `tween` at the current end of the sequence.
    Sequence& Append(const TweenHandle& tween);
    /// Adds `tween` at the start time of the previously appended, joined or inserted tween.
    Sequence& Join(const TweenHandle& tween);
    /// Adds `tween` at `time` seconds from the sequence's start.
    Sequence& Insert(float time, const TweenHandle& tween);
    /// Adds an empty gap at the end.
    Sequence& AppendInterval(float seconds);
    /// Calls `callback` when playback reaches the current end (each loop, going forwards).
    Sequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` when playback reaches `time`.
    Sequence& InsertCallback(float time, std::function<void()> callback);
};

} // namespace Engine::Tween
