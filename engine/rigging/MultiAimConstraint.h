#pragma once
// Turns one or more bones so an axis of each points at a target.
#include "engine/rigging/RigConstraint.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace Engine::Rigging {

/// A bone the aim turns, with its share of the turn (0 to 1).
struct WeightedBone {
    Handle<Transform> Bone;
    float Weight = 1;

    static void Reflect(TypeBuilder<WeightedBone>& t);
};

/// Content form ("MultiAimConstraint"): {"weight": 1, "bones": [{"bone": {"ref": ...}, "weight": 1}],
/// "target": {"ref": ...}, "aimAxis": [0, 0, 1], "upAxis": [0, 1, 0], "worldUp": [0, 1, 0], "maxAngle": 180}.
/// Bones are solved in list order (list parents before children): each turns by its weight of the way
/// to pointing `aimAxis` at the target, with `upAxis` as near `worldUp` as it can (a zero `worldUp` keeps
/// the twist), the turn limited to `maxAngle` degrees.
class MultiAimConstraint : public RigConstraint {
public:
    static void Reflect(TypeBuilder<MultiAimConstraint>& t);

    const std::vector<WeightedBone>& Bones() const { return _bones; }
    void SetBones(std::vector<WeightedBone> bones) { _bones = std::move(bones); }
    void AddBone(Transform* bone, float weight = 1) { _bones.push_back({bone, weight}); }
    Transform* Target() const { return _target.Get(); }
    void SetTarget(Transform* target) { _target = target; }
    /// The bone's own axis that points at the target.
    Vector3 AimAxis() const { return _aimAxis; }
    void SetAimAxis(const Vector3& axis) { _aimAxis = axis; }
    /// The bone's own axis kept as near WorldUp() as the aim allows.
    Vector3 UpAxis() const { return _upAxis; }
    void SetUpAxis(const Vector3& axis) { _upAxis = axis; }
    Vector3 WorldUp() const { return _worldUp; }
    void SetWorldUp(const Vector3& up) { _worldUp = up; }
    /// Largest turn, in degrees, each bone may take away from its animated rotation.
    float MaxAngle() const { return _maxAngle; }
    void SetMaxAngle(float degrees) { _maxAngle = degrees; }

    std::vector<Transform*> DrivenBones() const override;

protected:
    void Solve() override;

private:
    std::vector<WeightedBone> _bones;
    Handle<Transform> _target;
    Vector3 _aimAxis{0, 0, 1};
    Vector3 _upAxis{0, 1, 0};
    Vector3 _worldUp{0, 1, 0};
    float _maxAngle = 180;
};

} // namespace Engine::Rigging
