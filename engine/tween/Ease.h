#pragma once
// Easing functions: each maps the linear progress of a tween (0..1) to the eased progress.
// Every function gives 0 at 0 and 1 at 1; the Back and Elastic kinds overshoot in between.

namespace Engine::Tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased progress of `ease` at linear progress `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);

} // namespace Engine::Tween
