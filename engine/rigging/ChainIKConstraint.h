#pragma once
// Bends a chain of bones, root to tip, so the tip reaches a target (FABRIK, then turned into rotations).
#include "engine/rigging/RigConstraint.h"
#include "engine/scene/Transform.h"

namespace Engine::Rigging {

/// Content form ("ChainIKConstraint"): {"weight": 1, "root": {"ref": ...}, "tip": {"ref": ...},
/// "target": {"ref": ...}, "maxIterations": 15, "tolerance": 0.001}. The chain is the tip and its
/// ancestors up to the root; a root that is not an ancestor of the tip is a content error (the
/// constraint does nothing and says so once). Bone lengths are kept; an out-of-reach target straightens
/// the chain towards it.
class ChainIKConstraint : public RigConstraint {
public:
    static void Reflect(TypeBuilder<ChainIKConstraint>& t);

    void SetChain(Transform* root, Transform* tip) {
        _root = root;
        _tip = tip;
        _reported = false;
    }
    Transform* Root() const { return _root.Get(); }
    Transform* Tip() const { return _tip.Get(); }
    Transform* Target() const { return _target.Get(); }
    void SetTarget(Transform* target) { _target = target; }
    /// Most solver passes per evaluation.
    int MaxIterations() const { return _maxIterations; }
    void SetMaxIterations(int n) { _maxIterations = n; }
    /// Distance from tip to target at which the solver stops early.
    float Tolerance() const { return _tolerance; }
    void SetTolerance(float t) { _tolerance = t; }

    /// The chain from root to tip; empty when the root is not an ancestor of the tip.
    std::vector<Transform*> Chain() const;
    std::vector<Transform*> DrivenBones() const override;

protected:
    void Solve() override;

private:
    Handle<Transform> _root, _tip, _target;
    int _maxIterations = 15;
    float _tolerance = 0.001f;
    mutable bool _reported = false; // the broken chain was reported
};

} // namespace Engine::Rigging
