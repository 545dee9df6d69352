#pragma once
// Frame waits for coroutines. Each returns a task that completes by the scheduler's rules
// (see Scheduler.h for the delay rule); `co_await` it from a Task coroutine.
//
// Yield(phase) resumes at the next run of `phase` that starts after the call: later in this frame when that
// phase has not begun yet, otherwise in the next frame (or the next physics step, for a physics phase).
// DelayFrame(n) resumes at the first run of its phase in frame F + n or later (F = the current frame);
// n <= 0 behaves as Yield. Delay follows the delay rule; negative delays count as 0. WaitUntil completes at
// once when its predicate already holds, otherwise at the first run of its phase at which it does; a
// throwing predicate faults the task with its exception.
//
// Cancellation: a token already canceled fails the wait at once; canceling it later resumes the
// awaiting coroutine at once, inside CancellationSource::Cancel, with OperationCanceledException thrown
// from co_await. A wait that completes normally disposes its token registration first, so long-lived
// tokens collect no registrations.
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/FramePhase.h"

#include <functional>

namespace Engine::Async {

/// Resumes at the next run of `phase` that starts after the call.
Task<void> Yield(FramePhase phase = FramePhase::Update, CancellationToken token = {});

/// Resumes in the Update phase of the next frame.
Task<void> NextFrame(CancellationToken token = {});

/// Resumes at the first run of `phase` `frames` frames from now.
Task<void> DelayFrame(int frames, CancellationToken token = {}, FramePhase phase = FramePhase::Update);

/// Resumes at the first run of `phase` in a later frame by which `seconds` of game (or real) time have passed.
Task<void> Delay(double seconds, CancellationToken token = {}, TimeKind kind = TimeKind::Game,
                 FramePhase phase = FramePhase::Update);

/// Completes once `predicate` holds, checked now and then at each run of `phase`.
Task<void> WaitUntil(std::function<bool()> predicate, FramePhase phase = FramePhase::Update,
                     CancellationToken token = {});

/// Resumes at the end of the next physics step (FramePhase::EndOfPhysicsStep).
Task<void> WaitForEndOfPhysicsStep(CancellationToken token = {});

/// Resumes at the end of the current frame (FramePhase::EndOfFrame), or of the next one once it has begun.
Task<void> WaitForEndOfFrame(CancellationToken token = {});

} // namespace Engine::Async
