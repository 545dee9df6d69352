#pragma once
// Evaluates the rigs of an animated body each frame, after the animator has written the pose.
#include "engine/rigging/Rig.h"
#include "engine/scene/Transform.h"

#include <string>
#include <vector>

namespace Engine::Rigging {

/// One entry of a builder's rig list.
struct RigLayer {
    Handle<Rigging::Rig> Rig;
    /// Whether the builder evaluates this rig.
    bool Active = true;

    static void Reflect(TypeBuilder<RigLayer>& t);
};

/// Content form ("RigBuilder"): {"layers": [{"rig": {"ref": "Rigs/Aim"}, "active": true}]}; an empty list
/// stands for every rig in the object's subtree, in tree order.
///
/// Each frame, in FramePhase::Animation after the animator (Runner::Rigs in the frame schedule), every enabled builder
/// applies its active rigs in list order, each rig's constraints in tree order. Constraints work on the
/// pose they find: a bone the animator did not write since the last evaluation is first put back to the
/// pose it had before the rigs turned it, so weights below 1 never pile up from frame to frame.
class RigBuilder : public Component {
public:
    RigBuilder() = default;
    RigBuilder(const RigBuilder& other);
    ~RigBuilder() override;

    static void Reflect(TypeBuilder<RigBuilder>& t);

    const std::vector<RigLayer>& Layers() const { return _layers; }
    void AddLayer(Rig* rig, bool active = true) { _layers.push_back({rig, active}); }
    void ClearLayers() { _layers.clear(); }
    /// The rigs evaluated, in order: the listed ones, or the subtree's when the list is empty.
    std::vector<Rig*> Rigs() const;
    /// The first rig of Rigs() with that name, or nullptr.
    Rig* FindRig(const std::string& name) const;

    /// Applies every rig once now (the frame hook calls this).
    void Evaluate();
    /// Evaluates every enabled builder in the order they were enabled.
    static void EvaluateAll();
    /// The builders enabled in active objects now.
    static const std::vector<RigBuilder*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct CachedBone {
        Handle<Transform> Bone;
        Quaternion Animated;
        Quaternion Written;
    };
    static void EnsureHook();
    void Unregister();
    void RestoreUnwrittenBones();
    void Remember(Transform* bone);

    std::vector<RigLayer> _layers;
    std::vector<CachedBone> _cache;
    bool _registered = false;
};

} // namespace Engine::Rigging
