#pragma once
// The simulation as a whole: global settings, the step, and reset. The simulation exists from the
// first enabled collider, rigidbody or joint; it steps once per physics step of the frame loop
// (FramePhase::PhysicsStep, Time::FixedDeltaTime()). Each step:
//   1. transforms moved since the last step teleport their bodies (kinematic bodies follow them);
//   2. the simulation advances, in up to MAX_SUBSTEPS equal substeps when a continuous body is fast
//      (none travels more than SUBSTEP_TRAVEL in one);
//   3. guards: a body whose pose or velocity turned non-finite goes back to its last finite state, one
//      faster than MAX_SPEED is slowed to it (one warning per body; both are also checked before the
//      step); continuous bodies found more than PUSH_OUT_SLOP inside a static collider are moved back
//      out to that depth (bodies that moved more than that in the step are tested where they are, the
//      others from their contacts); joints with a projection distance then pull their bodies back
//      within it, chain roots first;
//   4. moved dynamic bodies write their poses to their transforms (not counted as moves);
//   5. joints over their break thresholds break;
//   6. contact and trigger pairs are diffed against the last step and the callbacks run.
// Poison: a non-finite position, rotation, velocity, force, torque, mass or joint setting handed to a
// body or joint is refused with an error naming its object, and the body keeps its state. A velocity
// above MAX_SPEED is slowed to it. A transform moved to a non-finite pose is put back on its body.
// Solver: 15 iterations (10 leaves a resting 10-box stack 1.8 cm compressed, 15 under 1 cm), constraints
// solved in a seeded shuffled order (no sideways creep of stacks), each island on its own; a joint may
// ask for its own count (Joint::SetSolverIterations), contacts keep this one; bodies sleep after 2 s
// below 0.2 m/s and 0.25 rad/s.
#include "engine/core/Math.h"

#include <cstdint>

namespace Engine::Physics {

class PhysicsWorld {
public:
    inline static const Vector3 DEFAULT_GRAVITY{0, -9.81f, 0};
    static constexpr int DEFAULT_SOLVER_ITERATIONS = 15;
    /// m/s: no body moves faster (far beyond any fall or blast in play; Bullet stays sane well above it).
    static constexpr float MAX_SPEED = 500;
    /// Metres a continuous body may sink into static geometry before a step's end pushes it out.
    static constexpr float PUSH_OUT_SLOP = 0.02f;
    /// Metres a continuous body may travel in one substep; a limb is about 10 cm thick.
    static constexpr float SUBSTEP_TRAVEL = 0.1f;
    /// Most substeps in one step (a body at 80 m/s then travels 0.2 m in each).
    static constexpr int MAX_SUBSTEPS = 8;
    /// Share of a joint's position error corrected per step (Bullet's 0.2 lets a swinging pendulum
    /// stretch by about 1.6 %, 0.5 by about 0.7 %).
    static constexpr float JOINT_ERROR_REDUCTION = 0.5f;
    /// Share of a contact's penetration corrected per step (0.2 leaves a 10-box stack 1.2 cm compressed
    /// at 15 iterations, 0.3 about 0.75 cm; more starts to bounce).
    static constexpr float CONTACT_ERROR_REDUCTION = 0.3f;
    /// Speeds below which a body falls asleep after 2 s, m/s and rad/s (Bullet's 0.8 m/s would stop slow
    /// rolls and slides).
    static constexpr float SLEEP_LINEAR = 0.2f;
    static constexpr float SLEEP_ANGULAR = 0.25f;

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
    /// Seconds spent inside the simulation's own steps (timed by Bullet's tick callbacks, so the
    /// layer's sync, guards and callbacks are left out) since the simulation was made or
    /// ResetStepTiming; 0 without a simulation. For benchmarks.
    static double InternalStepSeconds();
    static void ResetStepTiming();

    /// Destroys the simulation and restores the default settings (tests, shutdown). Components keep
    /// their settings and are simulated again once re-enabled.
    static void Reset();
    /// Bullet worlds alive in the process over every engine context (0 once every context is dropped).
    static int LiveWorldCount();
};

} // namespace Engine::Physics
