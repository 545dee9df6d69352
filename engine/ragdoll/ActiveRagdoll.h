#pragma once
// An active ragdoll: one rigid body per muscle, joined by limited joints, that follows an animated
// target skeleton. Each physics step (in FixedUpdate, before the simulation step):
//  - pin: each body is pulled towards its target bone's world position by a PD acceleration
//    a = w_pin · (PIN_SPRING · Δx − PIN_DAMPER · Δv), clamped to MAX_PIN_ACCELERATION, plus w_pin times
//    the negated gravity (a fully pinned body is held, not sagging); the root body's rotation is pinned
//    to its target's with the muscle gains. Accelerations are mass-scaled forces, so heavy and light limbs respond alike.
//  - muscles: each joint is driven towards the target's rotation relative to its parent bone by a PD
//    angular acceleration α = w_muscle · (MUSCLE_SPRING · θ − MUSCLE_DAMPER · ω_rel), clamped to
//    MAX_MUSCLE_ACCELERATION.
// Tuning rules: springs and dampers are per second² and per second so the step is stable when
// SPRING·dt² < 1 and DAMPER·dt < 1 (dt = 0.02 s); damper = 2·√spring makes both PDs critically damped.
// The pin clamp is low enough that a hard push (several m/s) carries the body past the balance
// behaviour's knock-out distance, and high enough (≈ 2 g) to lift a fallen body while getting up.
// Solver iterations: the ragdoll's joints are solved SolverIterations times a step, whatever the
// simulation's count (which its contacts keep); the pins and muscles add forces the joints must carry
// every step, so a ragdoll's joints need their own count, and other ragdolls and the rest of the world
// do not pay for it.
// Settling: a dead ragdoll whose connected bodies all move slower than SETTLE_SPEED for SETTLE_TIME is
// put to sleep as a whole. Limp limbs resting against
// their joint limits and the ground keep trembling a little (the solver never quite settles them), so
// the simulation's own sleeping would never take the body; anything that hits it wakes it again.
// Violent impacts (GuardImpacts, on by default): the limbs use continuous collision (swept against
// static geometry, pushed back out when found inside it) and the joints are projected back within
// JOINT_PROJECTION after each step, so a fall or blast neither tunnels a limb through the floor nor
// opens a joint. Each step a limb whose velocity differs from the median of the connected limbs' by more
// than MAX_LIMB_SPREAD is slowed to that spread, so one limb set or shot far too fast cannot fling the rest.
// Muscles are listed parents first. Per-muscle calls throw ArgumentOutOfRangeException for an index
// outside Muscles.
#include "engine/core/Math.h"
#include "engine/ragdoll/Muscle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace Engine::Ragdoll {

enum class RagdollState { Alive, Dead };

/// A hit on one muscle.
struct MuscleHit {
    int MuscleIndex = 0;
    /// How much of the muscle's pin is removed (0 to 1); it recovers over HIT_RECOVER_TIME.
    float Unpin = 1;
    /// Impulse, N·s, world space.
    Vector3 Force{0};
    /// World point the impulse is applied at.
    Vector3 Position{0};
};

class ActiveRagdoll final : public Component {
public:
    /// Pin stiffness, 1/s² (acceleration per metre of error).
    static constexpr float PIN_SPRING = 400;
    /// Pin damping, 1/s (acceleration per m/s of velocity error); 2·√PIN_SPRING is critical.
    static constexpr float PIN_DAMPER = 40;
    /// Largest pin acceleration, m/s², before the gravity compensation.
    static constexpr float MAX_PIN_ACCELERATION = 20;
    /// Muscle stiffness, 1/s² (angular acceleration per radian of error).
    static constexpr float MUSCLE_SPRING = 400;
    /// Muscle damping, 1/s; 2·√MUSCLE_SPRING is critical.
    static constexpr float MUSCLE_DAMPER = 40;
    /// Largest muscle angular acceleration, rad/s².
    static constexpr float MAX_MUSCLE_ACCELERATION = 400;
    /// Seconds for a hit muscle's pin to recover fully.
    static constexpr float HIT_RECOVER_TIME = 0.5f;
    /// Solver iterations a ragdoll asks for unless set otherwise.
    static constexpr int DEFAULT_SOLVER_ITERATIONS = 20;
    /// m/s under which every connected body of a dead ragdoll counts as still.
    static constexpr float SETTLE_SPEED = 0.3f;
    /// Seconds a dead ragdoll must lie still before it is put to sleep.
    static constexpr float SETTLE_TIME = 1.0f;
    /// m/s a limb's velocity may differ from the median limb velocity (a body spinning at 20 rad/s
    /// moves its hands about 20 m/s against its hips).
    static constexpr float MAX_LIMB_SPREAD = 25;
    /// Metres a joint may part after a step before its limb is moved back (with GuardImpacts).
    static constexpr float JOINT_PROJECTION = 0.05f;

    /// The root of the animated skeleton the ragdoll follows.
    Handle<Transform> TargetRoot;
    std::vector<Muscle> Muscles;
    /// How strongly bodies are pulled to their targets' positions (0 to 1).
    float PinWeight = 1;
    /// How strongly joints are driven to their targets' rotations (0 to 1).
    float MuscleWeight = 1;
    /// Solver iterations of the ragdoll's joints each step (the simulation's count when 0).
    int SolverIterations = DEFAULT_SOLVER_ITERATIONS;
    /// Continuous collision for the limbs and projected joints (see the top of this header).
    bool GuardImpacts = true;

    RagdollState State() const { return _state; }
    bool IsAlive() const { return _state == RagdollState::Alive; }
    /// Dead: no pins and no muscles, the body goes limp.
    void Kill();
    void Resurrect();

    /// Detaches a muscle and its descendants: its joint is removed; their bodies keep simulating undriven.
    void SeverMuscle(int index);
    bool IsSevered(int index) const;
    /// Moves the target root to the pose and every body with it (kept relative to the root), velocities
    /// zeroed; procedural legs on the object replant their feet there.
    void Teleport(const Vector3& position, const Quaternion& rotation);
    /// Applies the hit's impulse at its point and lowers that muscle's pin for a while.
    void Hit(const MuscleHit& hit);
    /// The pin weight applied to a muscle now (ragdoll weight × props × hit recovery; 0 when dead or severed).
    float EffectivePinWeight(int index) const;
    float EffectiveMuscleWeight(int index) const;
    /// Index of the first muscle with the name, or -1.
    int FindMuscle(const std::string& name) const;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    static void Reflect(TypeBuilder<ActiveRagdoll>& b);

private:
    /// What the ragdoll keeps of each muscle between steps.
    struct MuscleState {
        bool Severed = false;
        float HitPin = 1;      // 1 = unhit
        Vector3 LastTarget{0}; // target position of the last step, for target velocities
        bool HasLastTarget = false;
    };

    void Resize();
    void CheckIndex(int index) const;
    // The physics step, in order.
    void ApplySolverIterations() const;
    void ApplyMassMultipliers();
    void ApplyImpactGuards();
    /// Slows any limb whose velocity is more than MAX_LIMB_SPREAD from the median limb velocity.
    void ClampLimbSpread();
    /// The target's velocity from its move since the last step (0 on the first).
    Vector3 TargetVelocity(MuscleState& s, const Vector3& targetPosition, float dt) const;
    /// Pin: pulls the body towards its target's position.
    void Pin(Physics::Rigidbody& body, const Vector3& targetPosition, const Vector3& targetVelocity, float pin) const;
    /// Muscle: drives the joint towards the target's rotation relative to its parent bone.
    void DriveMuscle(const Muscle& m, Physics::Rigidbody& body, const Transform& target, float muscle) const;
    /// The root's rotation pin, with the muscle gains.
    void PinRootRotation(Physics::Rigidbody& body, const Transform& target, float pin) const;
    /// Puts a dead ragdoll that has lain still for SETTLE_TIME to sleep.
    void Settle(float dt);

    RagdollState _state = RagdollState::Alive;
    bool _massApplied = false;              // copied, so a copy of a running ragdoll does not multiply again
    int _guardsApplied = -1;                // GuardImpacts as last applied to the limbs; -1: not yet
    std::vector<MuscleState> _muscleStates; // one per muscle
    // Scratch of ClampLimbSpread, kept to spare allocations.
    std::vector<Physics::Rigidbody*> _limbs;
    std::vector<Vector3> _velocities;
    std::vector<float> _axis;
    float _stillTime = 0;
};

} // namespace Engine::Ragdoll

template <>
struct Engine::EnumNames<Engine::Ragdoll::RagdollState> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Ragdoll::RagdollState>> Values() {
        return {{"Alive", Engine::Ragdoll::RagdollState::Alive}, {"Dead", Engine::Ragdoll::RagdollState::Dead}};
    }
};
