/*
 * Turns the JSON of a tree asset into nodes and runs the result. One recursive builder serves two
 * callers: ValidateTree gives it no runtime or blackboard and discards the nodes, while
 * BehaviourTree::Create gives it a runtime and keeps the root. Most faults in a node do not end
 * the pass, so one run can report several. Ticks enter at the root, and _ticking and Halted carry
 * a Stop made during a tick through to the end of that tick.
 */
#include "engine/bt/Tree.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeAsset.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Engine::Bt {

namespace {

/// Builds nodes from JSON, reporting each fault at its path. Without a runtime it only checks.
class NodeBuilder : public BindContext {
public:
    NodeBuilder(const TreeAsset& asset, Blackboard* board, TreeRuntime* runtime, TreeErrorSink error)
        : _asset(asset), _board(board), _runtime(runtime), _error(std::move(error)) {}

    bool Failed() const { return _failed; }

    // Returns null only when no node can be made: too deep, wrong shape or unknown task. Later
    // faults still return a node, so that the rest of it and its children are checked too. Callers
    // must therefore look at Failed() and not just at the pointer.
    std::unique_ptr<Node> Build(const Json& node, const std::string& path, int depth = 1) {
        // The root is at depth 1, so with a limit of 64 a node at level 64 is built and its child
        // at 65 is reported.
        if (depth > MAX_TREE_DEPTH) {
            // Building and ticking recurse once per level.
            Report(path, "nodes nest deeper than " + std::to_string(MAX_TREE_DEPTH) + " levels");
            return nullptr;
        }
        if (!node.is_object() || !node.contains("task") || !node["task"].is_string()) {
            Report(path, "expected a node {\"task\": \"ClassName\", \"params\": {...}, \"children\": [...]}");
            return nullptr;
        }
        const std::string name = node["task"].get<std::string>();
        const TaskInfo* info = TaskRegistry::Find(name);
        if (!info) {
            Report(path + ".task", "unknown task \"" + name + "\"");
            return nullptr;
        }
        // An unknown key is a fault but does not end the build. "invert" counts as known on
        // conditions only.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const bool known = key == "task" || key == "params" || key == "children" ||
                               (key == "invert" && info->Kind == NodeKind::Condition);
            if (!known) Report(path, "unknown key \"" + key + "\" of a " + name + " node");
        }
        std::unique_ptr<Node> made = info->Create();
        made->Attach(_runtime, name);

        // The static_cast relies on the registry: a class whose Kind is Condition must derive from
        // ConditionTask.
        if (auto it = node.find("invert"); it != node.end() && info->Kind == NodeKind::Condition) {
            if (it->is_boolean()) static_cast<ConditionTask&>(*made).invert = it->get<bool>();
            else Report(path + ".invert", "expected true or false");
        }
        if (auto it = node.find("params"); it != node.end()) {
            if (!it->is_object()) Report(path + ".params", "expected an object of parameters");
            else
                for (auto p = it->begin(); p != it->end(); ++p) {
                    // Apply gets this builder as its BindContext, whose Error() takes a message
                    // and no path. _at supplies the path, so it has to be set before Apply runs.
                    _at = path + ".params." + p.key();
                    const ParamInfo* param = info->FindParam(p.key());
                    if (!param) {
                        Report(_at, "unknown parameter \"" + p.key() + "\" of " + name);
                        continue;
                    }
                    param->Apply(*made, p.value(), *this);
                }
        }

        std::size_t count = 0;
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) Report(path + ".children", "expected a list of nodes");
            else {
                // Counts the entries as written, not the children built. With two entries of which
                // one names an unknown task, count is 2, so the broken child is not reported again
                // as a missing one.
                count = it->size();
                for (std::size_t i = 0; i < it->size(); ++i)
                    if (auto child = Build((*it)[i], path + ".children[" + std::to_string(i) + "]", depth + 1))
                        made->Children().push_back(std::move(child));
            }
        }
        if (count < static_cast<std::size_t>(info->MinChildren) ||
            count > static_cast<std::size_t>(info->MaxChildren)) {
            const std::string want = info->MaxChildren == 0 ? "no children"
                                     : info->MinChildren == info->MaxChildren
                                         ? std::to_string(info->MinChildren) + " child"
                                         : "at least " + std::to_string(info->MinChildren) + " child";
            Report(path + ".children", name + " takes " + want + ", not " + std::to_string(count));
        }

        // Skipped in validation, where there is no runtime and so no owner to search. A missing
        // agent is logged directly and not through Report, so Failed() stays false and the tree
        // can still start; the last argument of SetAgent marks the agent as missing.
        if (info->ResolveAgent && _runtime && _runtime->Owner) {
            void* agent = info->ResolveAgent(*_runtime->Owner);
            if (!agent)
                Log::Error(_asset.Name() + ": " + path + ": task " + name + " has no agent " + info->AgentName +
                               " on its object; it fails",
                           _runtime->Owner->Name());
            made->SetAgent(agent, info->AgentType, agent == nullptr);
        }
        return made;
    }

    // With a runtime the blackboard alone decides, even for a name the asset declares: a variable
    // absent from the board gives null. In validation the declarations of the asset stand in for
    // the board.
    const VariableType* TypeOf(std::string_view name) const override {
        if (_runtime) {
            const Variable* v = _board ? _board->GetVariable(name) : nullptr;
            return v ? &v->Type() : nullptr;
        }
        const VariableDeclaration* d = _asset.FindVariable(name);
        return d ? d->Type.get() : nullptr;
    }
    // Null for every name during validation, since no board is passed then; a binding can be
    // checked by type but has no variable to point at.
    Variable* Find(std::string_view name) const override { return _board ? _board->GetVariable(name) : nullptr; }
    void Error(const std::string& message) override { Report(_at, message); }

private:
    void Report(const std::string& path, const std::string& message) {
        _failed = true;
        _error(path, message);
    }

    const TreeAsset& _asset;
    Blackboard* _board;
    TreeRuntime* _runtime;
    TreeErrorSink _error;
    std::string _at;
    bool _failed = false;
};

} // namespace

bool ValidateTree(const TreeAsset& asset, const TreeErrorSink& error) {
    // Checked here because Build takes the JSON by reference and needs a node to exist.
    if (!asset.Root()) {
        error("root", "a tree needs a root node");
        return false;
    }
    NodeBuilder builder(asset, nullptr, nullptr, error);
    builder.Build(*asset.Root(), "root");
    return !builder.Failed();
}

std::unique_ptr<BehaviourTree> BehaviourTree::Create(const TreeAsset& asset, GameObject& owner, Blackboard* board) {
    const std::string who = owner.Name();
    if (!asset.Valid() || !asset.Root()) {
        Log::Error("behaviour tree " + asset.Name() + " failed validation; the tree of \"" + who + "\" does not start",
                   who);
        return nullptr;
    }
    auto tree = std::unique_ptr<BehaviourTree>(new BehaviourTree());
    // The runtime must exist before the builder starts, as each node is attached to its address.
    // Being on the heap, it keeps that address for the life of the tree.
    tree->_runtime = std::make_unique<TreeRuntime>();
    tree->_runtime->Owner = &owner;
    tree->_runtime->Board = board;
    // Without a blackboard no variable is in scope: a tree that binds one reports it below.
    NodeBuilder builder(asset, board, tree->_runtime.get(), [&](const std::string& path, const std::string& message) {
        Log::Error(asset.Name() + ": " + path + ": " + message + " (on \"" + who + "\")", who);
    });
    tree->_root = builder.Build(*asset.Root(), "root");
    // One fault anywhere drops the whole tree, including the nodes already built; a partly bound
    // tree is never returned.
    if (builder.Failed() || !tree->_root) {
        Log::Error("the behaviour tree " + asset.Name() + " of \"" + who + "\" does not start", who);
        return nullptr;
    }
    return tree;
}

// A halted tick returns Failure whatever the root answered. Aborts still pending are dropped after
// the root returns, so none carry over into the next tick.
Status BehaviourTree::Tick(float deltaTime) {
    _runtime->DeltaTime = deltaTime;
    _ticking = true;
    const Status s = _root->Tick();
    _ticking = false;
    _runtime->PendingAborts.clear();
    if (_runtime->Halted) {
        // Stopped by one of its own tasks: whatever the rest of the tick left running stops too.
        _runtime->Halted = false;
        _root->Abort();
        return Status::Failure;
    }
    return s;
}

// May be called by a task in the middle of a tick. The nodes above that task are still on the call
// stack and could start another child after this abort, so Halted makes Tick abort the root once
// more when they return. Outside a tick the flag stays unset; otherwise the next Tick would end in
// Failure.
void BehaviourTree::Stop() {
    _runtime->PendingAborts.clear();
    if (_ticking) _runtime->Halted = true;
    _root->Abort();
}

void BehaviourTree::Pause() { _root->Pause(); }

} // namespace Engine::Bt
