#include "engine/bt/Node.h"

namespace Engine::Bt {

void TreeRuntime::FlushPendingAborts() {
    // An abort may start nothing, but take the list first: the actions it stops could queue more.
    auto pending = std::move(PendingAborts);
    PendingAborts.clear();
    for (auto& abort : pending) abort();
}

Status Node::Tick() {
    const bool starting = !_running;
    _running = true;
    const Status s = Execute(starting);
    _running = s == Status::Running;
    return s;
}

void Node::Abort() {
    if (!_running) return;
    _running = false;
    OnAbort();
}

void Node::Pause() {
    if (_running) OnPauseNode();
}

void Node::OnAbort() {
    for (auto& child : _children) child->Abort();
}

void Node::OnPauseNode() {
    for (auto& child : _children) child->Pause();
}

void ActionTask::EndAction(bool success) {
    if (!_actionRunning || _ending) return;
    _ending = true;
    _endSuccess = success;
}

Status ActionTask::Finish() {
    _actionRunning = false;
    _ending = false;
    OnStop(false);
    return _endSuccess ? Status::Success : Status::Failure;
}

Status ActionTask::Execute(bool starting) {
    if (AgentMissing()) return Status::Failure;
    if (starting) {
        if (Runtime() && Runtime()->Halted) return Status::Failure;
        // A dynamic selector's lower branch stops before this higher branch's first action begins.
        if (Runtime()) Runtime()->FlushPendingAborts();
        _elapsed = 0;
        _actionRunning = true;
        _ending = false;
        OnExecute();
        if (_ending) return Finish();
        if (!_actionRunning) return Status::Failure; // stopped from inside its own start
    } else {
        if (_ending) return Finish(); // ended between ticks
        _elapsed += DeltaTime();
    }
    OnUpdate();
    if (_ending) return Finish();
    return _actionRunning ? Status::Running : Status::Failure;
}

void ActionTask::OnAbort() {
    if (!_actionRunning) return;
    _actionRunning = false;
    _ending = false;
    OnStop(true);
}

void ActionTask::OnPauseNode() {
    if (_actionRunning) OnPause();
}

Status ConditionTask::Execute(bool) {
    if (AgentMissing()) return Status::Failure;
    return OnCheck() != invert ? Status::Success : Status::Failure;
}

} // namespace Engine::Bt
