#pragma once
// Frame time as the game reads it. The frame loop writes it; nothing reads the wall clock directly.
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

/// Process-wide frame time. Values are in seconds.
class Time {
public:
    /// Game-time step of this frame: unscaled step × time scale (inside a physics step: the fixed step).
    static float DeltaTime() { return _inFixedStep ? FixedDeltaTime() : _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    /// The physics step length, 0.02 s.
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static float TimeScale() { return _timeScale; }
    /// Negative values are treated as 0.
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    /// Game time since start (sum of scaled steps).
    static double GameTime() { return _time; }
    static double UnscaledTime() { return _unscaledTime; }
    /// Real seconds since start-up, read from the clock now.
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount() { return _frameCount; }
    static bool InFixedStep() { return _inFixedStep; }

    /// The frame loop's side.
    static void Reset(std::shared_ptr<IClock> clock);
    static IClock& Clock();
    /// Starts frame `frameCount` with an unscaled step; computes the scaled one.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool on) { _inFixedStep = on; }
    static void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
    /// Largest unscaled step a frame may take (a stall is clamped to it).
    static constexpr float MAX_FRAME_STEP = 0.1f;

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _timeScale = 1;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline double _startReal = 0;
    static inline std::int64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
    static std::shared_ptr<IClock> _clock;
};

} // namespace Engine
