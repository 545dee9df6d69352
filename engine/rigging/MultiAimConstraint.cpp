/*
 * Turns the listed bones towards one target, working in world space. RigConstraint::Apply asks
 * DrivenBones() what will move, saves those local rotations, calls Solve() and then blends by the
 * combined rig and constraint weight. The weight of a single bone is used earlier, inside Solve().
 */
#include "engine/rigging/MultiAimConstraint.h"

#include "engine/rigging/RigMath.h"
#include "engine/scene/FieldTraits.h"

namespace Engine::Rigging {

void WeightedBone::Reflect(TypeBuilder<WeightedBone>& t) {
    t.Field("bone", &WeightedBone::Bone).Field("weight", &WeightedBone::Weight);
}

void MultiAimConstraint::Reflect(TypeBuilder<MultiAimConstraint>& t) {
    t.Base<RigConstraint>()
        .Field("bones", &MultiAimConstraint::_bones)
        .Field("target", &MultiAimConstraint::_target)
        .Field("aimAxis", &MultiAimConstraint::_aimAxis)
        .Field("upAxis", &MultiAimConstraint::_upAxis)
        .Field("worldUp", &MultiAimConstraint::_worldUp)
        .Field("maxAngle", &MultiAimConstraint::_maxAngle);
}

std::vector<Transform*> MultiAimConstraint::DrivenBones() const {
    std::vector<Transform*> out;
    // An empty list makes Apply return before Solve, and gives the builder no bones to record.
    if (!_target) return out;
    for (const WeightedBone& b : _bones)
        if (Transform* t = b.Bone.Get()) out.push_back(t);
    return out;
}

namespace {

/// Rotation whose frame maps `aim`/`up` (bone axes) onto `toAim`/`toUp` (world), with the aim exact.
Quaternion FrameRotation(const Vector3& aim, const Vector3& up, const Vector3& toAim, const Vector3& toUp) {
    const Quaternion turn = FromToRotation(aim, toAim);
    const Vector3 n = Math::Normalize(toAim);
    // Twist about the aim so the turned up axis meets the wanted up, both taken across the aim.
    const Vector3 upNow = turn * up;
    const Vector3 a = Math::Normalize(upNow - n * glm::dot(upNow, n));
    const Vector3 b = Math::Normalize(toUp - n * glm::dot(toUp, n));
    // When either up direction is zero or lies along the aim there is no twist to measure, so the
    // plain shortest turn is kept.
    if (a == Vector3(0) || b == Vector3(0)) return turn;
    // Signed angle from a to b about n: with n = (0,0,1), a = (0,1,0) and b = (1,0,0) the cross
    // product is (0,0,-1), so atan2(-1, 0) gives -90 degrees.
    const float angle = std::atan2(glm::dot(glm::cross(a, b), n), glm::dot(a, b));
    return glm::angleAxis(angle, n) * turn;
}

} // namespace

void MultiAimConstraint::Solve() {
    const Transform* target = _target.Get();
    if (!target) return;
    const Vector3 goal = target->Position();
    const Vector3 aimAxis = Math::Normalize(_aimAxis) == Vector3(0) ? Math::Forward : Math::Normalize(_aimAxis);
    for (const WeightedBone& entry : _bones) {
        Transform* bone = entry.Bone.Get();
        if (!bone || entry.Weight <= 0) continue;
        // Read afresh for each bone, since turning a parent earlier in the list moves its
        // children.
        const Vector3 toGoal = goal - bone->Position();
        if (Math::SqrMagnitude(toGoal) < 1e-10f) continue;
        const Quaternion current = bone->Rotation();
        Quaternion delta;
        if (_worldUp == Vector3(0) || Math::Normalize(_upAxis) == Vector3(0))
            delta = FromToRotation(current * aimAxis, toGoal);
        else delta = FrameRotation(current * aimAxis, current * _upAxis, toGoal, _worldUp);
        // The limit comes before the weight: a 90 degree turn with a limit of 60 and a weight of
        // 0.5 ends at 30 degrees, not 45.
        delta = Scale(ClampAngle(delta, _maxAngle), entry.Weight);
        // delta is a turn in world space, so it multiplies from the left.
        bone->SetRotation(glm::normalize(delta * current));
    }
}

} // namespace Engine::Rigging
