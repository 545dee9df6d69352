#pragma once
// The settings groups of a particle system (value ranges, emission, shape, colour and size over
// lifetime) and how content writes them.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace Engine::Particles {

/// Where live particles are kept: relative to the system's transform (they move with it) or in the world.
enum class SimulationSpace { Local, World };

/// What Stop does with the live particles.
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

/// The volume or surface new particles start from, in the system's local frame; cones, hemispheres
/// and boxes point along +Z.
enum class ShapeType { Sphere, Hemisphere, Cone, Box };

/// A float picked uniformly in [Min, Max] for each particle. Content: a number, [min, max] or {"min", "max"}.
struct FloatRange {
    float Min = 0;
    float Max = 0;

    FloatRange() = default;
    FloatRange(float value) : Min(value), Max(value) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}
    /// A value from the engine's random generator, Min when the range is empty or reversed.
    float Pick() const;
};

/// A colour picked between two colours (one random blend factor for all channels). Content: a colour
/// or {"min": colour, "max": colour}.
struct ColorRange {
    Color Min;
    Color Max;

    ColorRange() = default;
    ColorRange(const Color& value) : Min(value), Max(value) {}
    ColorRange(const Color& min, const Color& max) : Min(min), Max(max) {}
    Color Pick() const;
};

/// Emits `Count` particles at `Time` seconds into the cycle, then again every `Interval` seconds,
/// `Cycles` times in all (0: repeated until the cycle ends). With no interval the repeats fire together.
struct Burst {
    float Time = 0;
    int Count = 30;
    int Cycles = 1;
    float Interval = 0.01f;

    static void Reflect(TypeBuilder<Burst>& b);
};

struct EmissionModule {
    /// Off: neither rate nor bursts emit; live particles go on.
    bool Enabled = true;
    /// Particles per second while the system is emitting.
    float RateOverTime = 10;
    std::vector<Burst> Bursts;

    static void Reflect(TypeBuilder<EmissionModule>& b);
};

struct ShapeModule {
    /// Off: particles start at the system's origin moving along +Z.
    bool Enabled = true;
    ShapeType Shape = ShapeType::Cone;
    /// Sphere and hemisphere radius; cone base radius.
    float Radius = 1;
    /// Cone half-angle in degrees: the direction tilts from +Z by up to this at the base's rim.
    float Angle = 25;
    /// Box edge lengths.
    Vector3 BoxSize{1};
    /// Start on the shape's surface (cone: the base's rim) instead of anywhere inside it.
    bool EmitFromSurface = false;

    static void Reflect(TypeBuilder<ShapeModule>& b);
};

/// Multiplies each particle's start colour by a blend from Start to End over its life (alpha included).
struct ColorOverLifetimeModule {
    bool Enabled = false;
    Color Start;
    Color End;

    static void Reflect(TypeBuilder<ColorOverLifetimeModule>& b);
};

/// Multiplies each particle's start size by Curve evaluated at its normalised age (0 born, 1 dying).
/// Content: {"enabled": true, "curve": [[time, value], [time, value, inTangent, outTangent], ...]};
/// a curve without keys leaves the size as it is.
struct SizeOverLifetimeModule {
    bool Enabled = false;
    AnimationCurve Curve;

    /// The size factor at normalised age `age01`.
    float Factor(float age01) const;
};

} // namespace Engine::Particles

template <>
struct Engine::EnumNames<Engine::Particles::SimulationSpace> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Particles::SimulationSpace>> Values() {
        return {{"Local", Engine::Particles::SimulationSpace::Local},
                {"World", Engine::Particles::SimulationSpace::World}};
    }
};

template <>
struct Engine::EnumNames<Engine::Particles::ShapeType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Particles::ShapeType>> Values() {
        using S = Engine::Particles::ShapeType;
        return {{"Sphere", S::Sphere}, {"Hemisphere", S::Hemisphere}, {"Cone", S::Cone}, {"Box", S::Box}};
    }
};

template <>
struct Engine::FieldTraits<Engine::Particles::FloatRange> {
    static constexpr bool HasReferences = false;
    static void Read(Engine::Particles::FloatRange& f, const Json& v, ILoadContext& ctx);
};

template <>
struct Engine::FieldTraits<Engine::Particles::ColorRange> {
    static constexpr bool HasReferences = false;
    static void Read(Engine::Particles::ColorRange& f, const Json& v, ILoadContext& ctx);
};

template <>
struct Engine::FieldTraits<Engine::Particles::SizeOverLifetimeModule> {
    static constexpr bool HasReferences = false;
    static void Read(Engine::Particles::SizeOverLifetimeModule& f, const Json& v, ILoadContext& ctx);
};
