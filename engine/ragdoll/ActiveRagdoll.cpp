#include "engine/ragdoll/ActiveRagdoll.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine::Ragdoll {

namespace {

/// The rotation taking `from` to `to`, as axis × angle (radians), the short way round.
Vector3 RotationError(const Quaternion& to, const Quaternion& from) {
    Quaternion q = to * glm::inverse(from);
    if (q.w < 0) q = -q;
    const Vector3 v(q.x, q.y, q.z);
    const float s = glm::length(v);
    if (s < 1e-6f) return 2.0f * v;
    const float angle = 2.0f * std::atan2(s, q.w);
    return v * (angle / s);
}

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
}

void ActiveRagdoll::Resize() {
    const std::size_t n = Muscles.size();
    if (_severed.size() == n) return;
    _severed.resize(n, false);
    _hitPin.resize(n, 1.0f);
    _lastTarget.resize(n, Vector3(0));
    _hasLastTarget.resize(n, false);
}

void ActiveRagdoll::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(Muscles.size()))
        throw ArgumentOutOfRangeException("index", std::to_string(index), "no muscle with that index");
}

void ActiveRagdoll::Awake() { Resize(); }

void ActiveRagdoll::OnEnable() {
    if (Physics::PhysicsWorld::SolverIterations() < SolverIterations) Physics::PhysicsWorld::SetSolverIterations(SolverIterations);
}

void ActiveRagdoll::Kill() { _state = RagdollState::Dead; }

void ActiveRagdoll::Resurrect() {
    _state = RagdollState::Alive;
    // Dead, the targets were not followed: start their velocities afresh, with no hit pending.
    std::fill(_hasLastTarget.begin(), _hasLastTarget.end(), false);
    std::fill(_hitPin.begin(), _hitPin.end(), 1.0f);
}

bool ActiveRagdoll::IsSevered(int index) const {
    CheckIndex(index);
    return static_cast<std::size_t>(index) < _severed.size() && _severed[static_cast<std::size_t>(index)];
}

void ActiveRagdoll::SeverMuscle(int index) {
    CheckIndex(index);
    Resize();
    if (_severed[static_cast<std::size_t>(index)]) return;
    // Muscles are listed parents first, so one pass marks the whole subtree.
    std::vector<bool> inSubtree(Muscles.size(), false);
    inSubtree[static_cast<std::size_t>(index)] = true;
    for (std::size_t i = 0; i < Muscles.size(); ++i) {
        const int parent = Muscles[i].Parent;
        if (parent >= 0 && static_cast<std::size_t>(parent) < i && inSubtree[static_cast<std::size_t>(parent)])
            inSubtree[i] = true;
    }
    for (std::size_t i = 0; i < Muscles.size(); ++i)
        if (inSubtree[i]) _severed[i] = true;
    // Disabling drops the constraint now; the component itself goes at frame end (safe inside callbacks).
    if (auto* joint = Muscles[static_cast<std::size_t>(index)].Joint.Get()) {
        joint->SetEnabled(false);
        SceneManager::Destroy(joint);
    }
    Muscles[static_cast<std::size_t>(index)].Joint.Reset();
    if (auto* body = Muscles[static_cast<std::size_t>(index)].Body.Get()) body->WakeUp();
}

void ActiveRagdoll::Teleport(const Vector3& position, const Quaternion& rotation) {
    Transform* root = TargetRoot.Get();
    const Vector3 oldPosition = root ? root->Position() : GetTransform().Position();
    const Quaternion oldRotation = root ? root->Rotation() : GetTransform().Rotation();
    const Quaternion delta = rotation * glm::inverse(oldRotation);
    if (root) root->SetPositionAndRotation(position, rotation);
    for (std::size_t i = 0; i < Muscles.size(); ++i) {
        Physics::Rigidbody* body = Muscles[i].Body.Get();
        if (!body) continue;
        const Vector3 p = position + delta * (body->Position() - oldPosition);
        const Quaternion q = glm::normalize(delta * body->Rotation());
        body->SetPosition(p);
        body->SetRotation(q);
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
    std::fill(_hasLastTarget.begin(), _hasLastTarget.end(), false);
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
    _hitPin[i] = std::min(_hitPin[i], 1.0f - Math::Clamp01(hit.Unpin));
}

float ActiveRagdoll::EffectivePinWeight(int index) const {
    CheckIndex(index);
    const auto i = static_cast<std::size_t>(index);
    if (_state == RagdollState::Dead || (i < _severed.size() && _severed[i])) return 0;
    const float hit = i < _hitPin.size() ? _hitPin[i] : 1.0f;
    return Math::Clamp01(PinWeight) * Math::Clamp01(Muscles[i].Props.PinWeight) * hit;
}

float ActiveRagdoll::EffectiveMuscleWeight(int index) const {
    CheckIndex(index);
    const auto i = static_cast<std::size_t>(index);
    if (_state == RagdollState::Dead || (i < _severed.size() && _severed[i])) return 0;
    return Math::Clamp01(MuscleWeight) * Math::Clamp01(Muscles[i].Props.MuscleWeight);
}

int ActiveRagdoll::FindMuscle(const std::string& name) const {
    for (std::size_t i = 0; i < Muscles.size(); ++i)
        if (Muscles[i].Name == name) return static_cast<int>(i);
    return -1;
}

void ActiveRagdoll::FixedUpdate() {
    Resize();
    if (Physics::PhysicsWorld::SolverIterations() < SolverIterations) Physics::PhysicsWorld::SetSolverIterations(SolverIterations);
    if (!_massApplied) {
        for (const Muscle& m : Muscles)
            if (auto* body = m.Body.Get(); body && m.Props.MassMultiplier != 1)
                body->SetMass(body->Mass() * std::max(m.Props.MassMultiplier, 1e-3f));
        _massApplied = true;
    }
    const float dt = Time::FixedDeltaTime();
    if (dt <= 0) return;
    if (_state == RagdollState::Dead) {
        Settle(dt);
        return;
    }
    _stillTime = 0;
    const Vector3 gravity = Physics::PhysicsWorld::Gravity();
    for (std::size_t i = 0; i < Muscles.size(); ++i) {
        Muscle& m = Muscles[i];
        _hitPin[i] = std::min(1.0f, _hitPin[i] + dt / HIT_RECOVER_TIME);
        Physics::Rigidbody* body = m.Body.Get();
        Transform* target = m.Target.Get();
        if (!body || !target || body->IsKinematic()) continue;
        const Vector3 targetPosition = target->Position();
        const Vector3 targetVelocity =
            _hasLastTarget[i] ? (targetPosition - _lastTarget[i]) / dt : Vector3(0);
        _lastTarget[i] = targetPosition;
        _hasLastTarget[i] = true;

        const int index = static_cast<int>(i);
        const float pin = EffectivePinWeight(index);
        const float muscle = EffectiveMuscleWeight(index);
        if (pin <= 0 && muscle <= 0) continue;
        body->WakeUp();
        if (pin > 0) {
            const Vector3 pull = PIN_SPRING * (targetPosition - body->Position()) -
                                 PIN_DAMPER * (body->Velocity() - targetVelocity);
            const Vector3 a = pin * ClampLength(pull, MAX_PIN_ACCELERATION) - pin * gravity;
            body->AddForce(a, Physics::ForceMode::Acceleration);
        }
        const Muscle* parent = m.Parent >= 0 && m.Parent < static_cast<int>(Muscles.size())
                                   ? &Muscles[static_cast<std::size_t>(m.Parent)]
                                   : nullptr;
        Physics::Rigidbody* parentBody = parent ? parent->Body.Get() : nullptr;
        Transform* parentTarget = parent ? parent->Target.Get() : nullptr;
        if (parentBody && parentTarget && m.Joint.Get() && muscle > 0) {
            // Desired world rotation: the parent body's rotation times the animated relative rotation.
            const Quaternion relative = glm::inverse(parentTarget->Rotation()) * target->Rotation();
            const Quaternion desired = parentBody->Rotation() * relative;
            const Vector3 error = RotationError(desired, body->Rotation());
            const Vector3 relativeSpin = body->AngularVelocity() - parentBody->AngularVelocity();
            const Vector3 alpha = muscle * ClampLength(MUSCLE_SPRING * error - MUSCLE_DAMPER * relativeSpin,
                                                       MAX_MUSCLE_ACCELERATION);
            body->AddTorque(alpha, Physics::ForceMode::Acceleration);
        } else if (!parent && pin > 0) {
            const Vector3 error = RotationError(target->Rotation(), body->Rotation());
            const Vector3 alpha = pin * ClampLength(MUSCLE_SPRING * error - MUSCLE_DAMPER * body->AngularVelocity(),
                                                    MAX_MUSCLE_ACCELERATION);
            body->AddTorque(alpha, Physics::ForceMode::Acceleration);
        }
    }
}

void ActiveRagdoll::Settle(float dt) {
    bool awake = false;
    for (std::size_t i = 0; i < Muscles.size(); ++i) {
        const Physics::Rigidbody* body = Muscles[i].Body.Get();
        if (!body || body->IsKinematic() || _severed[i]) continue;
        if (!body->IsSleeping()) awake = true;
        if (Math::Magnitude(body->Velocity()) > SETTLE_SPEED) {
            _stillTime = 0;
            return;
        }
    }
    if (!awake) return;
    _stillTime += dt;
    if (_stillTime < SETTLE_TIME) return;
    // Every step from here on: a neighbour in the same pile that is still awake wakes these bodies
    // again, and the pile sleeps once all of it is still.
    for (std::size_t i = 0; i < Muscles.size(); ++i)
        if (Physics::Rigidbody* body = Muscles[i].Body.Get(); body && !_severed[i]) body->Sleep();
}

} // namespace Engine::Ragdoll
