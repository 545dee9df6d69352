#pragma once
// One running instance of a tree asset: its nodes, bound to an owner's blackboard and agents.
#include "engine/bt/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::Bt {

class TreeAsset;

/// Reports a fault at a node path ("root.children[1].params.target").
using TreeErrorSink = std::function<void(const std::string& path, const std::string& message)>;

/// Deepest nesting of nodes a tree asset may have.
constexpr int MAX_TREE_DEPTH = 64;

/// Checks the node tree of `asset` against the task registry and the asset's variables; true when sound.
bool ValidateTree(const TreeAsset& asset, const TreeErrorSink& error);

class BehaviourTree {
public:
    /// Builds an instance of `asset` for `owner`, its parameters bound to the variables of `board`. Null,
    /// with every fault logged naming the asset, when the asset is invalid or the blackboard lacks a
    /// variable. A task whose agent is missing is built, logs an error and fails whenever it is ticked.
    static std::unique_ptr<BehaviourTree> Create(const TreeAsset& asset, GameObject& owner, Blackboard* board);

    /// One tick of the root with `deltaTime` game seconds.
    Status Tick(float deltaTime);
    /// Interrupts every running action (OnStop(true)).
    void Stop();
    /// Gives every running action OnPause.
    void Pause();
    bool IsRunning() const { return _root && _root->IsRunning(); }
    Node& Root() { return *_root; }

private:
    std::unique_ptr<TreeRuntime> _runtime;
    std::unique_ptr<Node> _root;
    bool _ticking = false;
};

} // namespace Engine::Bt
