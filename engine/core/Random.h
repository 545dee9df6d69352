#pragma once
// The engine's random generator: seedable, and replaceable in tests.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

namespace Engine {

/// Source of random numbers; tests may install a scripted one.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    /// Integer in [min, maxExclusive); min when the range is empty.
    virtual int Range(int min, int maxExclusive) = 0;
    /// Float in [min, max] (both inclusive).
    virtual float Range(float min, float max) = 0;
};

class Random {
public:
    /// Integer in [min, maxExclusive); returns min when maxExclusive <= min.
    static int Range(int min, int maxExclusive) { return Source().Range(min, maxExclusive); }
    /// Float in [min, max].
    static float Range(float min, float max) { return Source().Range(min, max); }
    /// Float in [0, 1].
    static float Value() { return Source().Range(0.0f, 1.0f); }
    /// A uniformly drawn point inside the unit sphere (rejection sampling of the enclosing cube).
    static Vector3 InsideUnitSphere();
    /// Reseeds the default generator (and installs it again).
    static void Seed(std::uint64_t seed);
    /// Replaces the generator; nullptr restores a default generator.
    static void SetSource(std::shared_ptr<IRandomSource> source);
    static IRandomSource& Source();
};

} // namespace Engine
