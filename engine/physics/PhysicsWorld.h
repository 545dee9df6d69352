#pragma once
// The simulation as a whole: global settings, the step, and reset. The simulation exists from the
// first enabled collider, rigidbody or joint; it steps once per physics step of the frame loop
// (FramePhase::PhysicsStep, Time::FixedDeltaTime()). Each step:
//   1. transforms moved since the last step teleport their bodies (kinematic bodies follow them);
//   2. the simulation advances;
//   3. moved dynamic bodies write their poses to their transforms (not counted as moves);
//   4. joints over their break thresholds break;
//   5. contact and trigger pairs are diffed against the last step and the callbacks run.
// Solver: 15 iterations (10 leaves a resting 10-box stack 1.8 cm compressed, 15 under 1 cm), constraints
// solved in a seeded shuffled order (no sideways creep of stacks); bodies sleep after 2 s below 0.2 m/s
// and 0.25 rad/s.
#include "engine/core/Math.h"

#include <cstdint>

namespace Engine::Physics {

class PhysicsWorld {
public:
    inline static const Vector3 DEFAULT_GRAVITY{0, -9.81f, 0};
    static constexpr int DEFAULT_SOLVER_ITERATIONS = 15;

    /// Gravity for every body that uses it, m/s².
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    /// Whether queries asked with QueryTriggerInteraction::UseGlobal include triggers.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Constraint solver iterations per step.
    static int SolverIterations();
    static void SetSolverIterations(int iterations);

    /// Applies transform moves made since the last step to the bodies now, so queries see them.
    static void SyncTransforms();
    /// Runs one step of `dt` seconds now, with its callbacks (the frame loop does this every physics step).
    static void Step(float dt);
    /// Steps run since the simulation was made.
    static std::uint64_t StepCount();
    /// Simulated bodies: rigidbodies plus static colliders.
    static int BodyCount();

    /// Destroys the simulation and restores the default settings (tests, shutdown). Components keep
    /// their settings and are simulated again once re-enabled.
    static void Reset();
};

} // namespace Engine::Physics
