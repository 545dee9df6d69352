/*
 * Runs one frame as a fixed sequence of phases, with zero or more physics steps between the
 * component starts and the updates. Phases with engine work wrap it in hooks, and static_asserts
 * check each call against the frame schedule at compile time. Game time waits in an accumulator
 * held by the current engine context, so a rest shorter than one step carries over to the next
 * frame.
 */
#include "engine/scene/FrameLoop.h"

#include "engine/core/EngineContext.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

struct FrameLoopState {
    double accumulator = 0; // game time not yet stepped by physics
};

double& Accumulator() { return EngineContext::Current().Get<FrameLoopState>().accumulator; }

/// A phase with engine work: its hooks before the work, the work, its hooks after it (engine/core/FrameSchedule.h).
template <FramePhase PHASE, Runner WORK, class Fn>
void Phase(Fn&& work) {
    static_assert(Schedule::IsEngineWork(WORK) && Schedule::Contains(PHASE, WORK),
                  "the frame schedule places this work");
    PhaseHooks::RunBefore(PHASE);
    work();
    PhaseHooks::RunAfter(PHASE);
}

/// A phase of hooks only.
template <FramePhase PHASE>
void Phase() {
    static_assert(!Schedule::HasEngineWork(PHASE), "the frame schedule gives this phase engine work");
    PhaseHooks::Run(PHASE);
}

void PhysicsStep() {
    Time::SetInFixedStep(true);
    Phase<FramePhase::FixedTick>();
    Phase<FramePhase::FixedUpdate, Runner::ComponentFixedUpdates>([] { SceneManager::RunFixedUpdates(); });
    Phase<FramePhase::PostFixedTick>();
    Phase<FramePhase::PhysicsStep>();
    Phase<FramePhase::EndOfPhysicsStep>();
    Time::SetInFixedStep(false);
}

} // namespace

void FrameLoop::RunFrame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    Phase<FramePhase::FrameStart>();
    Phase<FramePhase::DelayedStart, Runner::ComponentStarts>([] { SceneManager::RunStarts(); });

    // Physics steps advance with game time; a time scale of 0 stops them.
    Accumulator() += Time::DeltaTime();
    // Read once, so a fixed delta changed during the steps counts from the next frame.
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    if (Time::TimeScale() > 0) {
        // The tolerance lets a step run when rounding leaves the sum a hair short. At a step of
        // 0.02, 0.05 gives two steps and leaves 0.01.
        while (Accumulator() + 1e-9 >= step && steps < MAX_PHYSICS_STEPS) {
            // Taken off before the step runs, so a ResetAccumulator called inside it leaves 0 and
            // not a negative rest.
            Accumulator() -= step;
            PhysicsStep();
            ++steps;
        }
        // At a step of 0.02, 0.13 takes five steps and the 0.03 left is dropped; after 0.11 the
        // 0.01 left is kept.
        if (steps == MAX_PHYSICS_STEPS && Accumulator() >= step) Accumulator() = 0;
    } else {
        Accumulator() = 0;
    }

    Phase<FramePhase::Tick>();
    Phase<FramePhase::Update, Runner::ComponentUpdates>([] { SceneManager::RunUpdates(); });
    Phase<FramePhase::PostTick>();
    Phase<FramePhase::Animation>();
    Phase<FramePhase::LateTick>();
    Phase<FramePhase::LateUpdate, Runner::ComponentLateUpdates>([] { SceneManager::RunLateUpdates(); });
    Phase<FramePhase::PostLateTick>();
    Phase<FramePhase::PostLate>();
    Phase<FramePhase::Render>();
    Phase<FramePhase::EndOfFrame>();
    Phase<FramePhase::FrameEnd, Runner::DestroysAndLoad>([] { SceneManager::EndOfFrame(); });
}

double FrameLoop::PhysicsAccumulator() { return Accumulator(); }
void FrameLoop::ResetAccumulator() { Accumulator() = 0; }

} // namespace Engine
