#pragma once
// Bends a root–mid–tip limb (upper arm, forearm, hand) so the tip reaches a target.
#include "engine/rigging/RigConstraint.h"
#include "engine/scene/Transform.h"

namespace Engine::Rigging {

/// Content form ("TwoBoneIKConstraint"): {"weight": 1, "root": {"ref": ...}, "mid": ..., "tip": ...,
/// "target": ..., "hint": ..., "targetPositionWeight": 1, "targetRotationWeight": 1}.
/// The limb keeps its bone lengths; a target out of reach straightens it towards the target. The mid
/// joint bends towards the hint (without one, towards where it already points). The tip, carried by the
/// forearm, turns to the target's world rotation by `targetRotationWeight`.
class TwoBoneIKConstraint : public RigConstraint {
public:
    static void Reflect(TypeBuilder<TwoBoneIKConstraint>& t);

    void SetBones(Transform* root, Transform* mid, Transform* tip) {
        _root = root;
        _mid = mid;
        _tip = tip;
    }
    Transform* Root() const { return _root.Get(); }
    Transform* Mid() const { return _mid.Get(); }
    Transform* Tip() const { return _tip.Get(); }
    Transform* Target() const { return _target.Get(); }
    void SetTarget(Transform* target) { _target = target; }
    /// Where the mid joint bends towards; may be absent.
    Transform* Hint() const { return _hint.Get(); }
    void SetHint(Transform* hint) { _hint = hint; }
    /// How far the tip's goal moves from the animated tip onto the target, 0 to 1.
    float TargetPositionWeight() const { return _targetPositionWeight; }
    void SetTargetPositionWeight(float w) { _targetPositionWeight = Math::Clamp01(w); }
    /// How much of the target's rotation the tip takes, 0 to 1.
    float TargetRotationWeight() const { return _targetRotationWeight; }
    void SetTargetRotationWeight(float w) { _targetRotationWeight = Math::Clamp01(w); }

    std::vector<Transform*> DrivenBones() const override;

protected:
    void Solve() override;

private:
    Handle<Transform> _root, _mid, _tip, _target, _hint;
    float _targetPositionWeight = 1;
    float _targetRotationWeight = 1;
};

} // namespace Engine::Rigging
