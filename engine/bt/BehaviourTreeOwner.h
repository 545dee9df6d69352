#pragma once
// The component that runs a behaviour tree on its object. It builds the tree from its asset at the
// object's first frame (Start), binding the tree's parameters to its blackboard (the "blackboard" field,
// else the Blackboard on the same object), ticks it once per frame in Update with the frame's game time
// (so at time scale 0 the ticks run with zero delta), and starts the root again whenever it finishes.
// A tree asset that failed validation, or a blackboard missing a variable the tree binds, logs an error
// and the tree does not start.
#include "engine/bt/Blackboard.h"
#include "engine/bt/Tree.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace Engine::Bt {

class TreeAsset;

class BehaviourTreeOwner : public Component {
public:
    BehaviourTreeOwner() = default;
    /// A copy takes the designer-set fields; its tree is built at its own first frame.
    BehaviourTreeOwner(const BehaviourTreeOwner& other);
    ~BehaviourTreeOwner() override;
    static void Reflect(TypeBuilder<BehaviourTreeOwner>& t);

    /// Interrupts every running task (OnStop(true)); the tree stays stopped until Restart.
    void Stop();
    /// Gives every running task OnPause and holds the ticks until Resume.
    void Pause();
    void Resume();
    /// Stops the tree and starts it again from the root (building it when it was never built).
    void Restart();
    /// Built, not stopped and not paused.
    bool IsRunning() const { return _tree && _active && !_paused; }
    Blackboard* GetBlackboard() const;

    void SetTree(std::shared_ptr<const TreeAsset> asset) { _asset = std::move(asset); }
    const std::shared_ptr<const TreeAsset>& TreeAssetRef() const { return _asset; }
    /// The running instance (null before the first frame or when it failed to build).
    BehaviourTree* Instance() const { return _tree.get(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Build();

    std::shared_ptr<const TreeAsset> _asset;
    Handle<Blackboard> _blackboard;
    std::unique_ptr<BehaviourTree> _tree;
    bool _started = false; ///< Start ran (the first frame came)
    bool _active = false;  ///< ticking (not stopped)
    bool _paused = false;
};

} // namespace Engine::Bt
