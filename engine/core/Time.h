#pragma once
// Frame time as the game reads it. The frame loop writes it; nothing reads the wall clock directly.
#include "engine/core/EngineContext.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Engine {

/// Source of real (unscaled) time; tests use ManualClock.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since some fixed origin; only differences are meaningful.
    virtual double Now() const = 0;
};

class SteadyClock final : public IClock {
public:
    double Now() const override;
};

/// A clock that moves only when told to.
class ManualClock final : public IClock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }
    void Set(double seconds) { _now = seconds; }

private:
    double _now = 0.0;
};

/// The frame time of one engine context.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double startReal = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    std::shared_ptr<IClock> clock;
};

/// Frame time of the current engine context. Values are in seconds.
class Time {
public:
    /// Game-time step of this frame: unscaled step × time scale (inside a physics step: the fixed step).
    static float DeltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
    static float UnscaledDeltaTime() { return S().unscaledDeltaTime; }
    /// The physics step length, 0.02 s.
    static float FixedDeltaTime() { return S().fixedDeltaTime; }
    static float TimeScale() { return S().timeScale; }
    /// Negative values are treated as 0.
    static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
    /// Game time since start (sum of scaled steps).
    static double GameTime() { return S().time; }
    static double UnscaledTime() { return S().unscaledTime; }
    /// Real seconds since start-up, read from the clock now.
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount() { return S().frameCount; }
    static bool InFixedStep() { return S().inFixedStep; }

    /// The frame loop's side.
    static void Reset(std::shared_ptr<IClock> clock);
    static IClock& Clock();
    /// Starts frame `frameCount` with an unscaled step; computes the scaled one.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool on) { S().inFixedStep = on; }
    static void SetFixedDeltaTime(float step) { S().fixedDeltaTime = step; }
    /// Largest unscaled step a frame may take (a stall is clamped to it).
    static constexpr float MAX_FRAME_STEP = 0.1f;

private:
    static TimeState& S() { return EngineContext::Current().Get<TimeState>(); }
};

} // namespace Engine
