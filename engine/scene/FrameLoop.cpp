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

template <class Fn>
void Phase(FramePhase phase, Fn&& work) {
    PhaseHooks::RunBefore(phase);
    work();
    PhaseHooks::RunAfter(phase);
}

void Phase(FramePhase phase) { PhaseHooks::Run(phase); }

void PhysicsStep() {
    Time::SetInFixedStep(true);
    Phase(FramePhase::FixedTick);
    Phase(FramePhase::FixedUpdate, [] { SceneManager::RunFixedUpdates(); });
    Phase(FramePhase::PostFixedTick);
    Phase(FramePhase::PhysicsStep);
    Phase(FramePhase::EndOfPhysicsStep);
    Time::SetInFixedStep(false);
}

} // namespace

void FrameLoop::RunFrame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    Phase(FramePhase::FrameStart);
    Phase(FramePhase::DelayedStart, [] { SceneManager::RunStarts(); });

    // Physics steps advance with game time; a time scale of 0 stops them.
    Accumulator() += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    if (Time::TimeScale() > 0) {
        while (Accumulator() + 1e-9 >= step && steps < MAX_PHYSICS_STEPS) {
            Accumulator() -= step;
            PhysicsStep();
            ++steps;
        }
        if (steps == MAX_PHYSICS_STEPS && Accumulator() >= step) Accumulator() = 0;
    } else {
        Accumulator() = 0;
    }

    Phase(FramePhase::Tick);
    Phase(FramePhase::Update, [] { SceneManager::RunUpdates(); });
    Phase(FramePhase::PostTick);
    Phase(FramePhase::Animation);
    Phase(FramePhase::LateTick);
    Phase(FramePhase::LateUpdate, [] { SceneManager::RunLateUpdates(); });
    Phase(FramePhase::PostLateTick);
    Phase(FramePhase::PostLate);
    Phase(FramePhase::Render);
    Phase(FramePhase::EndOfFrame);
    Phase(FramePhase::FrameEnd, [] { SceneManager::EndOfFrame(); });
}

double FrameLoop::PhysicsAccumulator() { return Accumulator(); }
void FrameLoop::ResetAccumulator() { Accumulator() = 0; }

} // namespace Engine
