#pragma once
// The frame-loop side of async waits and reactive timers.
//
// A wait is a condition checked at every run of one frame phase. The scheduler hooks itself into every
// FramePhase at its Runner::Waits place in engine/core/FrameSchedule.h (after the engine's own work of that
// phase); at FrameStart it first drains the main-thread queue. A wait is first checked in the first run
// of its phase that starts after it was scheduled: one scheduled while its phase runs (by a component's
// callback or another continuation) waits for the phase's next run, never completing in the run that
// created it.
//
// The delay rule (AfterSeconds, Async::Delay, Rx timers):
//   A delay of d seconds started in frame F completes at the first run of its phase in a frame after F
//   (Time::FrameCount() > F) at which the time elapsed since the start reaches d (elapsed >= d - 1e-6).
//   Elapsed time is the sum of Time::DeltaTime() (TimeKind::Game) or Time::UnscaledDeltaTime()
//   (TimeKind::Real) over the frames after F, that is the growth of Time::GameTime() / UnscaledTime().
//   Consequences: a delay of 0 completes in the next frame; with time scale 0 a game-time delay never
//   advances; a delay bound to a physics phase also counts frame time, and completes at the first physics
//   step of a frame in which the sum has been reached.
//
// Main thread only.
#include "engine/core/FramePhase.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine::Async {

/// Which clock a timed wait follows: game time stops with time scale 0, real time does not.
enum class TimeKind { Game, Real };

namespace Detail {
struct WaitEntry;
}

/// Refers to one scheduled wait; Cancel drops it without calling it.
class WaitHandle {
public:
    WaitHandle() = default;
    explicit WaitHandle(std::weak_ptr<Detail::WaitEntry> entry) : _entry(std::move(entry)) {}

    /// Removes the wait if it is still pending; its callback is never called.
    void Cancel();
    bool IsPending() const;

private:
    std::weak_ptr<Detail::WaitEntry> _entry;
};

/// Per-phase lists of pending waits, run by the frame loop through PhaseHooks.
class Scheduler {
public:
    /// Tells when a wait is ready; checked at each run of its phase. A throw completes the wait with it.
    using Condition = std::function<bool()>;
    /// Called once when the wait completes with null, the condition's failure, or OperationCanceledException (Uninstall).
    using Resume = std::function<void(std::exception_ptr)>;

    /// Hooks into every phase and records the main thread; idempotent (re-adding its hooks survives PhaseHooks::Clear).
    static void Install();
    /// Removes the hooks and completes every pending wait with OperationCanceledException (tests).
    static void Uninstall();
    static bool IsInstalled();

    /// Schedules `resume` for the first run of `phase` at which `ready` holds.
    static WaitHandle Schedule(FramePhase phase, Condition ready, Resume resume);

    /// Ready at the next run of the phase.
    static Condition NextRun();
    /// Ready once Time::FrameCount() has reached `frame`.
    static Condition FrameReached(std::int64_t frame);
    /// Ready by the delay rule above, counted from now.
    static Condition AfterSeconds(double seconds, TimeKind kind);

    /// Number of waits not yet completed, over all phases.
    static std::size_t PendingCount();

private:
    static void RunPhase(FramePhase phase);
};

} // namespace Engine::Async
