#pragma once
// The tween library: starts tweens and drives every running one from the frame loop.
//
// Values are reached through getter and setter callbacks. A value tween reads its start value through
// the getter when its delay has passed (its first step), then writes start + (end - start) × eased
// progress through the setter on each step, the exact end value on its last step.
//
// Timing: Init() installs a hook in FramePhase::Update (after the components' per-frame callbacks) that
// calls Update(game delta, unscaled delta). A tween started before that hook runs in a frame advances by
// that frame's whole step; one started inside a tween callback first advances in the next Update.
// Time left over from a delay carries into the tween. With time scale 0 the game-time tweens stand still.
//
// Every getter, setter and callback runs inside an exception boundary that logs. A tween whose getter or
// setter throws is killed. Killing any tween from inside any callback is safe.
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

#include <cstddef>
#include <functional>

namespace Engine::Tween {

struct TweenSettings {
    /// Ease of value tweens that do not set one (sequences default to Linear).
    Ease DefaultEase = Ease::OutQuad;
    /// Whether new tweens are killed when they complete.
    bool DefaultAutoKill = true;
};

class Tweens {
public:
    /// Installs the frame hook once and applies `settings`; later calls only apply the settings.
    static void Init(const TweenSettings& settings = {});
    /// Removes the frame hook and kills every tween.
    static void Shutdown();
    static bool IsInitialized();
    static const TweenSettings& Settings();

    /// Advances every running tween: game-time ones by `deltaTime`, unscaled ones by `unscaledDeltaTime`.
    static void Update(float deltaTime, float unscaledDeltaTime);

    /// Tweens the value behind `getter`/`setter` to `end` over `duration` seconds.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                          float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                          float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    /// Tweens a value that lives nowhere but in the setter's calls, from `from` to `to`.
    static TweenHandle FromTo(float from, float to, float duration, std::function<void(float)> setter);
    static TweenHandle FromTo(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter);
    static TweenHandle FromTo(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    static TweenHandle FromTo(Color from, Color to, float duration, std::function<void(Color)> setter);

    /// Tweens only the alpha of a colour; the other channels are read anew on each step.
    static TweenHandle ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                               float duration);
    /// Tweens a scale to the uniform scale `endScale` on every axis.
    static TweenHandle ToScale(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float endScale,
                               float duration);

    /// Calls `callback` once `delay` seconds have passed (game time unless set unscaled).
    static TweenHandle DelayedCall(float delay, std::function<void()> callback);
    /// An empty sequence to build with Append, Join and Insert.
    static Sequence CreateSequence();

    /// Kills every tween; with `complete` each first jumps to its end.
    static void KillAll(bool complete = false);
    /// Number of live tweens not nested in a sequence.
    static std::size_t ActiveCount();
};

} // namespace Engine::Tween
