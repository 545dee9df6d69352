#include "engine/rigging/TwoBoneIKConstraint.h"

#include "engine/rigging/RigMath.h"
#include "engine/scene/FieldTraits.h"

namespace Engine::Rigging {

void TwoBoneIKConstraint::Reflect(TypeBuilder<TwoBoneIKConstraint>& t) {
    t.Base<RigConstraint>()
        .Field("root", &TwoBoneIKConstraint::_root)
        .Field("mid", &TwoBoneIKConstraint::_mid)
        .Field("tip", &TwoBoneIKConstraint::_tip)
        .Field("target", &TwoBoneIKConstraint::_target)
        .Field("hint", &TwoBoneIKConstraint::_hint)
        .Field("targetPositionWeight", &TwoBoneIKConstraint::_targetPositionWeight)
        .Field("targetRotationWeight", &TwoBoneIKConstraint::_targetRotationWeight);
}

std::vector<Transform*> TwoBoneIKConstraint::DrivenBones() const {
    Transform* root = _root.Get();
    Transform* mid = _mid.Get();
    Transform* tip = _tip.Get();
    if (!root || !mid || !tip || !_target) return {};
    return {root, mid, tip};
}

namespace {

/// A unit vector across `axis` (any one).
Vector3 AnyPerpendicular(const Vector3& axis) {
    Vector3 p = glm::cross(axis, Math::Up);
    if (Math::SqrMagnitude(p) < 1e-6f) p = glm::cross(axis, Math::Right);
    return Math::Normalize(p);
}

/// The part of `v` across the unit vector `axis`, normalised (zero when `v` lies along it).
Vector3 Across(const Vector3& v, const Vector3& axis) { return Math::Normalize(v - axis * glm::dot(v, axis)); }

} // namespace

void TwoBoneIKConstraint::Solve() {
    Transform* root = _root.Get();
    Transform* mid = _mid.Get();
    Transform* tip = _tip.Get();
    const Transform* target = _target.Get();
    if (!root || !mid || !tip || !target) return;

    const Vector3 a = root->Position();
    const Vector3 b = mid->Position();
    const Vector3 c = tip->Position();
    const float upper = Math::Distance(a, b);
    const float lower = Math::Distance(b, c);
    if (upper < 1e-6f || lower < 1e-6f) return;

    const Vector3 goal = Math::Lerp(c, target->Position(), _targetPositionWeight);
    const Vector3 toGoal = goal - a;
    float reach = Math::Magnitude(toGoal);
    const Vector3 dir = reach > 1e-6f ? toGoal / reach : Math::Normalize(c - a);
    if (dir == Vector3(0)) return;
    reach = std::clamp(reach, std::max(std::abs(upper - lower), 1e-5f), upper + lower);

    // The side the mid joint bends to: towards the hint, else where the mid already lies.
    Vector3 bend(0);
    if (const Transform* hint = _hint.Get()) bend = Across(hint->Position() - a, dir);
    if (bend == Vector3(0)) bend = Across(b - a, dir);
    if (bend == Vector3(0)) bend = AnyPerpendicular(dir);

    // Law of cosines: the root's angle between the goal direction and the upper bone.
    const float cosRoot =
        std::clamp((upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.0f, 1.0f);
    const float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
    const Vector3 midGoal = a + upper * (cosRoot * dir + sinRoot * bend);
    const Vector3 tipGoal = a + reach * dir;

    root->SetRotation(glm::normalize(FromToRotation(b - a, midGoal - a) * root->Rotation()));
    const Vector3 midNow = mid->Position();
    mid->SetRotation(glm::normalize(FromToRotation(tip->Position() - midNow, tipGoal - midNow) * mid->Rotation()));
    // The tip follows the forearm, then turns by the rotation weight to the target's rotation.
    tip->SetRotation(glm::normalize(glm::slerp(tip->Rotation(), target->Rotation(), _targetRotationWeight)));
}

} // namespace Engine::Rigging
