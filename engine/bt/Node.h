#pragma once
// Behaviour-tree nodes: the base every composite, decorator and task derives from, and the two leaf
// kinds the game writes its tasks on (actions and conditions).
//
// A tree is ticked from its root once per frame. A node that returns Running is continued at the next
// tick; one that returned Success or Failure starts afresh when it is ticked again. Interrupting a node
// (Abort) reaches every running action below it, which receives OnStop(true).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class Component;
class GameObject;
} // namespace Engine

namespace Engine::Bt {

class Blackboard;

enum class Status { Running, Success, Failure };

/// What the nodes of one running tree share.
struct TreeRuntime {
    /// Game seconds of the current tick (0 at time scale 0).
    float DeltaTime = 0;
    GameObject* Owner = nullptr;
    Blackboard* Board = nullptr;
    /// Interruptions a dynamic selector holds back until a higher branch actually starts an action, so a
    /// lower branch's actions stop before the higher branch's actions start. Run oldest first.
    std::vector<std::function<void()>> PendingAborts;
    void FlushPendingAborts();
    /// Set when the tree is stopped in the middle of a tick: no action starts for the rest of that tick.
    bool Halted = false;
};

class Node {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    Status Tick();
    /// Interrupts the node when it runs: every running action below it gets OnStop(true).
    void Abort();
    /// Gives every running action below it OnPause.
    void Pause();
    bool IsRunning() const { return _running; }

    /// The registered class name it was made from.
    const std::string& TaskName() const { return _taskName; }
    /// Editor label; by default the class name.
    virtual std::string info() const { return _taskName; }

    std::vector<std::unique_ptr<Node>>& Children() { return _children; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }

    /// Set by the tree builder.
    void Attach(TreeRuntime* runtime, std::string taskName) {
        _runtime = runtime;
        _taskName = std::move(taskName);
    }
    /// The agent resolved at tree start (null when the task declares none or it is missing).
    void SetAgent(void* agent, std::type_index type, bool missing) {
        _agent = agent;
        _agentType = type;
        _agentMissing = missing;
    }

protected:
    /// One tick; `starting` is true when the node was not running before it.
    virtual Status Execute(bool starting) = 0;
    virtual void OnAbort();
    virtual void OnPauseNode();

    float DeltaTime() const { return _runtime ? _runtime->DeltaTime : 0; }
    TreeRuntime* Runtime() const { return _runtime; }
    bool AgentMissing() const { return _agentMissing; }
    void* AgentPointer(std::type_index type) const { return type == _agentType ? _agent : nullptr; }

private:
    std::vector<std::unique_ptr<Node>> _children;
    TreeRuntime* _runtime = nullptr;
    std::string _taskName;
    void* _agent = nullptr;
    std::type_index _agentType = typeid(void);
    bool _agentMissing = false;
    bool _running = false;
};

/// A leaf that is started, updated every tick while it runs, and ends itself with EndAction or is
/// stopped by the tree.
class ActionTask : public Node {
public:
    /// Ends the action with success or failure. Inside OnExecute or OnUpdate it finishes in that same tick;
    /// between ticks at the next one; a call when the action is not running (or already ending) is ignored.
    void EndAction(bool success);
    /// Game seconds since the action started.
    float elapsedTime() const { return _elapsed; }
    bool IsActionRunning() const { return _actionRunning; }

protected:
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    /// `interrupted`: true when the tree stopped it, false when it ended itself.
    virtual void OnStop(bool interrupted) {}
    virtual void OnPause() {}

    /// The agent of the type the task declared (see TaskBuilder::Agent).
    template <class A>
    A* agent() const {
        return static_cast<A*>(AgentPointer(typeid(A)));
    }

private:
    Status Execute(bool starting) final;
    void OnAbort() final;
    void OnPauseNode() final;
    Status Finish();

    float _elapsed = 0;
    bool _actionRunning = false;
    bool _ending = false;
    bool _endSuccess = false;
};

/// A leaf that answers yes or no each time it is ticked.
class ConditionTask : public Node {
public:
    /// Set by content ("invert": true on the node): the answer is negated.
    bool invert = false;

protected:
    virtual bool OnCheck() = 0;

    template <class A>
    A* agent() const {
        return static_cast<A*>(AgentPointer(typeid(A)));
    }

private:
    Status Execute(bool starting) final;
};

} // namespace Engine::Bt
