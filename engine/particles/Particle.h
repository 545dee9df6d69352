#pragma once
// One live particle of a particle system.
#include "engine/core/Math.h"

namespace Engine::Particles {

/// Position and velocity are in the system's simulation space: relative to its transform for a
/// local-space system, in the world for a world-space one. Colour and size are the current ones
/// (start values with the over-lifetime modules applied).
struct Particle {
    Vector3 Position{0};
    Vector3 Velocity{0};
    Color StartColor;
    Color CurrentColor;
    float StartSize = 1;
    float Size = 1;
    /// Seconds left to live; the particle is removed once it reaches 0.
    float RemainingLifetime = 1;
    /// Lifetime the particle was born with.
    float StartLifetime = 1;

    /// 0 at birth, 1 at death.
    float NormalizedAge() const {
        return StartLifetime > 0 ? Math::Clamp01(1.0f - RemainingLifetime / StartLifetime) : 1.0f;
    }
};

} // namespace Engine::Particles
