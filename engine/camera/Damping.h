#pragma once
// Frame-rate independent damping: an exponential approach that covers 99% of the way in
// `dampTime` seconds, whatever the number of updates in between.
#include <cmath>

namespace Engine::Cameras {

class Damping {
public:
    /// Share of what is left still remaining after `dampTime` seconds.
    static constexpr float RESIDUAL = 0.01f;

    /// The part of `amount` to apply after `deltaTime` seconds. A damp time of 0 or a negative
    /// delta (no previous update) applies all of it; a delta of 0 applies nothing.
    static float Damp(float amount, float dampTime, float deltaTime) {
        if (dampTime <= 0 || deltaTime < 0) return amount;
        if (deltaTime == 0) return 0;
        const float decay = -std::log(RESIDUAL) / dampTime;
        return amount * (1.0f - std::exp(-decay * deltaTime));
    }
};

} // namespace Engine::Cameras
