/*
 * Pulls a set of jointed rigid bodies towards an animated skeleton by adding accelerations to them
 * each physics step. FixedUpdate sizes the per-muscle state, applies settings to joints and
 * bodies, slows runaway limbs, and then either settles a dead ragdoll or pins and drives a living
 * one. Kill, Hit, SeverMuscle and Teleport mostly change that state, which the effective weights
 * turn into force on the following steps. State is matched to muscles by index, so code that
 * writes it calls Resize first.
 */
#include "engine/ragdoll/ActiveRagdoll.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Ragdoll {

namespace {

/// The rotation taking `from` to `to`, as axis × angle (radians), the short way round.
Vector3 RotationError(const Quaternion& to, const Quaternion& from) {
    // This is the world-space turn that, applied after `from`, gives `to`; the returned axis is
    // therefore in world space too.
    Quaternion q = to * glm::inverse(from);
    // q and -q are the same rotation, but a negative w describes the long way round: a 270° turn
    // has w = cos 135° = -0.71, and negated it becomes 90° about the opposite axis.
    if (q.w < 0) q = -q;
    const Vector3 v(q.x, q.y, q.z);
    const float s = glm::length(v);
    // For tiny angles the sine of the half angle equals the half angle, so 2v is the answer, and
    // the division by s below never meets zero.
    if (s < 1e-6f) return 2.0f * v;
    const float angle = 2.0f * std::atan2(s, q.w);
    return v * (angle / s);
}

// Shortens without turning: length 50 with max 20 is scaled by 0.4. A zero vector fails the
// comparison for any max of zero or more, so it is never divided by.
Vector3 ClampLength(const Vector3& v, float max) {
    const float len = glm::length(v);
    return len > max ? v * (max / len) : v;
}

} // namespace

void ActiveRagdoll::Reflect(TypeBuilder<ActiveRagdoll>& b) {
    b.Field("TargetRoot", &ActiveRagdoll::TargetRoot);
    b.Field("Muscles", &ActiveRagdoll::Muscles);
    b.Field("PinWeight", &ActiveRagdoll::PinWeight);
    b.Field("MuscleWeight", &ActiveRagdoll::MuscleWeight);
    b.Field("SolverIterations", &ActiveRagdoll::SolverIterations);
    b.Field("GuardImpacts", &ActiveRagdoll::GuardImpacts);
}

void ActiveRagdoll::Resize() {
    // Muscles is public and may change size at any time. Entries that remain keep their state, and
    // new ones start unsevered and unhit.
    if (_muscleStates.size() != Muscles.size()) _muscleStates.resize(Muscles.size());
}

void ActiveRagdoll::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(Muscles.size()))
        throw ArgumentOutOfRangeException("index", std::to_string(index), "no muscle with that index");
}

void ActiveRagdoll::Awake() { Resize(); }

void ActiveRagdoll::OnEnable() { ApplySolverIterations(); }

void ActiveRagdoll::Kill() { _state = RagdollState::Dead; }

// Severed flags are left alone, so a cut limb stays limp after resurrection.
void ActiveRagdoll::Resurrect() {
    _state = RagdollState::Alive;
    // Dead, the targets were not followed: start their velocities afresh, with no hit pending.
    for (MuscleState& s : _muscleStates) {
        // A stale position would read as a huge velocity: a target that moved 3 m meanwhile, over
        // a 0.02 s step, gives 150 m/s.
        s.HasLastTarget = false;
        s.HitPin = 1;
    }
}

bool ActiveRagdoll::IsSevered(int index) const {
    CheckIndex(index);
    const auto i = static_cast<std::size_t>(index);
    // A const method cannot resize, so a muscle that has no state entry yet counts as not severed.
    return i < _muscleStates.size() && _muscleStates[i].Severed;
}

void ActiveRagdoll::SeverMuscle(int index) {
    CheckIndex(index);
    Resize();
    if (_muscleStates[static_cast<std::size_t>(index)].Severed) return;
    // Muscles are listed parents first, so one pass marks the whole subtree.
    std::vector<bool> inSubtree(Muscles.size(), false);
    inSubtree[static_cast<std::size_t>(index)] = true;
    for (std::size_t i = 0; i < Muscles.size(); ++i) {
        const int parent = Muscles[i].Parent;
        // A parent must come earlier in the list to pass its mark on. With parents -1, 0, 1, 0,
        // severing muscle 1 marks 1 and 2 but not 3.
        if (parent >= 0 && static_cast<std::size_t>(parent) < i && inSubtree[static_cast<std::size_t>(parent)])
            inSubtree[i] = true;
    }
    // Only the flags spread to descendants. Their joints stay, so the cut limb still hangs
    // together as one piece.
    for (std::size_t i = 0; i < Muscles.size(); ++i)
        if (inSubtree[i]) _muscleStates[i].Severed = true;
    // Disabling drops the constraint now; the component itself goes at frame end (safe inside callbacks).
    if (auto* joint = Muscles[static_cast<std::size_t>(index)].Joint.Get()) {
        joint->SetEnabled(false);
        SceneManager::Destroy(joint);
    }
    // With the handle empty, later steps pass over this joint when they set iterations and
    // projection.
    Muscles[static_cast<std::size_t>(index)].Joint.Reset();
    // A sleeping body would otherwise stay where it was after losing its support.
    if (auto* body = Muscles[static_cast<std::size_t>(index)].Body.Get()) body->WakeUp();
}

void ActiveRagdoll::Teleport(const Vector3& position, const Quaternion& rotation) {
    Transform* root = TargetRoot.Get();
    // The old pose is read before the root moves, since each body's offset is measured from it.
    // Without a target root this object's own transform is the reference, and it is not moved
    // here.
    const Vector3 oldPosition = root ? root->Position() : GetTransform().Position();
    const Quaternion oldRotation = root ? root->Rotation() : GetTransform().Rotation();
    const Quaternion delta = rotation * glm::inverse(oldRotation);
    if (root) root->SetPositionAndRotation(position, rotation);
    for (std::size_t i = 0; i < Muscles.size(); ++i) {
        Physics::Rigidbody* body = Muscles[i].Body.Get();
        if (!body) continue;
        // The offset from the old root is turned by delta and set down at the new one: a body 1 m
        // along x from the root, with a 90° turn about y, ends 1 m along -z from the new position.
        const Vector3 p = position + delta * (body->Position() - oldPosition);
        const Quaternion q = glm::normalize(delta * body->Rotation());
        body->SetPosition(p);
        body->SetRotation(q);
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
    // Without this the jump itself would count as target velocity on the next step and fling the
    // bodies.
    for (MuscleState& s : _muscleStates) s.HasLastTarget = false;
    if (auto* legs = GetComponent<ProceduralLegs>()) legs->Replant();
}

void ActiveRagdoll::Hit(const MuscleHit& hit) {
    CheckIndex(hit.MuscleIndex);
    Resize();
    const auto i = static_cast<std::size_t>(hit.MuscleIndex);
    if (auto* body = Muscles[i].Body.Get()) {
        body->WakeUp();
        body->AddForceAtPosition(hit.Force, hit.Position, Physics::ForceMode::Impulse);
    }
    // Hits do not add up; the lowest pin wins. After a hit with Unpin 0.8 the pin is 0.2, and a
    // following hit of 0.3 leaves it there instead of raising it to 0.7.
    _muscleStates[i].HitPin = std::min(_muscleStates[i].HitPin, 1.0f - Math::Clamp01(hit.Unpin));
}

float ActiveRagdoll::EffectivePinWeight(int index) const {
    CheckIndex(index);
    const auto i = static_cast<std::size_t>(index);
    if (_state == RagdollState::Dead || (i < _muscleStates.size() && _muscleStates[i].Severed)) return 0;
    const float hit = i < _muscleStates.size() ? _muscleStates[i].HitPin : 1.0f;
    // The factors multiply, so any zero turns the pin off: 0.8 × 0.5 × 0.5 gives 0.2. HitPin needs
    // no clamp because its writers keep it within 0 to 1.
    return Math::Clamp01(PinWeight) * Math::Clamp01(Muscles[i].Props.PinWeight) * hit;
}

float ActiveRagdoll::EffectiveMuscleWeight(int index) const {
    CheckIndex(index);
    const auto i = static_cast<std::size_t>(index);
    if (_state == RagdollState::Dead || (i < _muscleStates.size() && _muscleStates[i].Severed)) return 0;
    // Hit recovery plays no part here: a struck limb loses its hold on position but keeps its pose
    // strength.
    return Math::Clamp01(MuscleWeight) * Math::Clamp01(Muscles[i].Props.MuscleWeight);
}

int ActiveRagdoll::FindMuscle(const std::string& name) const {
    for (std::size_t i = 0; i < Muscles.size(); ++i)
        if (Muscles[i].Name == name) return static_cast<int>(i);
    return -1;
}

void ActiveRagdoll::FixedUpdate() {
    // Must come first, because the steps below index the states by muscle number without checking.
    Resize();
    ApplySolverIterations();
    ApplyMassMultipliers();
    ApplyImpactGuards();
    const float dt = Time::FixedDeltaTime();
    // TargetVelocity divides by dt.
    if (dt <= 0) return;
    ClampLimbSpread();
    if (_state == RagdollState::Dead) {
        Settle(dt);
        return;
    }
    // Being alive clears the count, so a later death waits the full SETTLE_TIME.
    _stillTime = 0;
    for (std::size_t i = 0; i < Muscles.size(); ++i) {
        Muscle& m = Muscles[i];
        MuscleState& s = _muscleStates[i];
        // At a 0.02 s step this adds 0.04, so a fully unpinned muscle is back after 25 steps.
        s.HitPin = std::min(1.0f, s.HitPin + dt / HIT_RECOVER_TIME);
        Physics::Rigidbody* body = m.Body.Get();
        Transform* target = m.Target.Get();
        if (!body || !target || body->IsKinematic()) continue;
        const Vector3 targetPosition = target->Position();
        // Taken before the weights are tested, so LastTarget stays current while a muscle is
        // undriven and its pin returns without a velocity spike.
        const Vector3 targetVelocity = TargetVelocity(s, targetPosition, dt);
        const float pin = EffectivePinWeight(static_cast<int>(i));
        const float muscle = EffectiveMuscleWeight(static_cast<int>(i));
        // Severed muscles leave here with both weights 0, before the wake-up, so they are free to
        // sleep.
        if (pin <= 0 && muscle <= 0) continue;
        body->WakeUp();
        if (pin > 0) Pin(*body, targetPosition, targetVelocity, pin);
        // An out-of-range parent also counts as a root, which keeps DriveMuscle from indexing
        // outside Muscles.
        const bool root = m.Parent < 0 || m.Parent >= static_cast<int>(Muscles.size());
        if (root) {
            if (pin > 0) PinRootRotation(*body, *target, pin);
        } else if (muscle > 0) {
            DriveMuscle(m, *body, *target, muscle);
        }
    }
}

void ActiveRagdoll::ApplySolverIterations() const {
    for (const Muscle& m : Muscles)
        if (auto* joint = m.Joint.Get()) joint->SetSolverIterations(SolverIterations);
}

void ActiveRagdoll::ApplyMassMultipliers() {
    // The multiplier is applied to the body's current mass, so a second pass would compound it.
    if (_massApplied) return;
    for (const Muscle& m : Muscles)
        if (auto* body = m.Body.Get(); body && m.Props.MassMultiplier != 1)
            body->SetMass(body->Mass() * std::max(m.Props.MassMultiplier, 1e-3f));
    _massApplied = true;
}

void ActiveRagdoll::ApplyImpactGuards() {
    // The initial -1 matches neither 0 nor 1, so the first step applies the setting whichever it
    // is; after that only a change does.
    if (_guardsApplied == static_cast<int>(GuardImpacts)) return;
    _guardsApplied = static_cast<int>(GuardImpacts);
    const auto mode =
        GuardImpacts ? Physics::CollisionDetectionMode::Continuous : Physics::CollisionDetectionMode::Discrete;
    const float projection = GuardImpacts ? JOINT_PROJECTION : std::numeric_limits<float>::infinity();
    for (const Muscle& m : Muscles) {
        if (auto* body = m.Body.Get()) body->SetCollisionDetection(mode);
        if (auto* joint = m.Joint.Get()) joint->SetProjectionDistance(projection);
    }
}

void ActiveRagdoll::ClampLimbSpread() {
    std::vector<Physics::Rigidbody*>& limbs = _limbs;
    limbs.clear();
    for (std::size_t i = 0; i < Muscles.size(); ++i)
        if (auto* body = Muscles[i].Body.Get();
            body && !body->IsKinematic() && !_muscleStates[i].Severed && !body->IsSleeping())
            limbs.push_back(body);
    // With two limbs the element picked as median could be the runaway itself.
    if (limbs.size() < 3) return;
    std::vector<Vector3>& velocities = _velocities;
    velocities.clear();
    // Velocities are copied first, so slowing one limb does not alter what the others are compared
    // with.
    for (auto* body : limbs) velocities.push_back(body->Velocity());
    // The component-wise median: one runaway limb does not move it.
    Vector3 median(0);
    std::vector<float>& axis = _axis;
    for (int k = 0; k < 3; ++k) {
        axis.clear();
        for (const Vector3& v : velocities) axis.push_back(v[k]);
        // For an even count this is the upper of the two middle values: index 2 of 4.
        auto mid = axis.begin() + static_cast<std::ptrdiff_t>(axis.size() / 2);
        std::nth_element(axis.begin(), mid, axis.end());
        median[k] = *mid;
    }
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const Vector3 spread = velocities[i] - median;
        const float length = glm::length(spread);
        // Only the excess is cut and the direction of the spread is kept: speeds 1, 2 and 60 along
        // one axis have median 2, so the last becomes 2 + 25 = 27.
        if (length > MAX_LIMB_SPREAD) limbs[i]->SetVelocity(median + spread * (MAX_LIMB_SPREAD / length));
    }
}

Vector3 ActiveRagdoll::TargetVelocity(MuscleState& s, const Vector3& targetPosition, float dt) const {
    const Vector3 velocity = s.HasLastTarget ? (targetPosition - s.LastTarget) / dt : Vector3(0);
    s.LastTarget = targetPosition;
    s.HasLastTarget = true;
    return velocity;
}

void ActiveRagdoll::Pin(Physics::Rigidbody& body, const Vector3& targetPosition, const Vector3& targetVelocity,
                        float pin) const {
    // At matching velocities the clamp is reached at an error of only 0.05 m (400 × 0.05 = 20);
    // beyond that the pull no longer grows.
    const Vector3 pull =
        PIN_SPRING * (targetPosition - body.Position()) - PIN_DAMPER * (body.Velocity() - targetVelocity);
    // Gravity is cancelled outside the clamp, so holding the body up uses none of the pull's
    // limit.
    const Vector3 a = pin * ClampLength(pull, MAX_PIN_ACCELERATION) - pin * Physics::PhysicsWorld::Gravity();
    body.AddForce(a, Physics::ForceMode::Acceleration);
}

void ActiveRagdoll::DriveMuscle(const Muscle& m, Physics::Rigidbody& body, const Transform& target,
                                float muscle) const {
    if (!m.Joint.Get()) return;
    const Muscle& parent = Muscles[static_cast<std::size_t>(m.Parent)];
    Physics::Rigidbody* parentBody = parent.Body.Get();
    const Transform* parentTarget = parent.Target.Get();
    if (!parentBody || !parentTarget) return;
    // Desired world rotation: the parent body's rotation times the animated relative rotation.
    const Quaternion relative = glm::inverse(parentTarget->Rotation()) * target.Rotation();
    // Building on the parent's actual rotation keeps the pose's shape when the ragdoll tips over:
    // a bent elbow stays bent rather than turning towards the upright animation.
    const Quaternion desired = parentBody->Rotation() * relative;
    const Vector3 error = RotationError(desired, body.Rotation());
    // Damping acts only on spin relative to the parent, so a limb carried round by a turning body
    // is not held back.
    const Vector3 relativeSpin = body.AngularVelocity() - parentBody->AngularVelocity();
    const Vector3 alpha =
        muscle * ClampLength(MUSCLE_SPRING * error - MUSCLE_DAMPER * relativeSpin, MAX_MUSCLE_ACCELERATION);
    body.AddTorque(alpha, Physics::ForceMode::Acceleration);
}

void ActiveRagdoll::PinRootRotation(Physics::Rigidbody& body, const Transform& target, float pin) const {
    const Vector3 error = RotationError(target.Rotation(), body.Rotation());
    // The root has no parent to compare with, so its full spin is damped, and its strength follows
    // the pin weight rather than the muscle weight.
    const Vector3 alpha =
        pin * ClampLength(MUSCLE_SPRING * error - MUSCLE_DAMPER * body.AngularVelocity(), MAX_MUSCLE_ACCELERATION);
    body.AddTorque(alpha, Physics::ForceMode::Acceleration);
}

void ActiveRagdoll::Settle(float dt) {
    bool awake = false;
    for (std::size_t i = 0; i < Muscles.size(); ++i) {
        const Physics::Rigidbody* body = Muscles[i].Body.Get();
        if (!body || body->IsKinematic() || _muscleStates[i].Severed) continue;
        if (!body->IsSleeping()) awake = true;
        if (Math::Magnitude(body->Velocity()) > SETTLE_SPEED) {
            // One moving limb restarts the wait for the whole body.
            _stillTime = 0;
            return;
        }
    }
    // Once all are asleep there is nothing to do. The count is kept, so a body woken without
    // passing SETTLE_SPEED is put back to sleep on the next step.
    if (!awake) return;
    _stillTime += dt;
    if (_stillTime < SETTLE_TIME) return;
    // Every step from here on: a neighbour in the same pile that is still awake wakes these bodies
    // again, and the pile sleeps once all of it is still.
    for (std::size_t i = 0; i < Muscles.size(); ++i)
        if (Physics::Rigidbody* body = Muscles[i].Body.Get(); body && !_muscleStates[i].Severed) body->Sleep();
}

} // namespace Engine::Ragdoll
