/*
 * Ticks the control-flow nodes, evaluates the wait and comparison leaves, and describes and
 * registers the standard nodes for tree content. Node::Tick tells Execute whether a node starts
 * afresh; only then are the saved child index and finished flags reset, otherwise they carry over
 * between ticks. Composites that settle early abort children still running, and a dynamic selector
 * shares its delayed aborts with actions through TreeRuntime.
 */
#include "engine/bt/StandardNodes.h"

#include "engine/bt/TaskRegistry.h"

#include <climits>
#include <cmath>

namespace Engine::Bt {

namespace {

// Leaves the child count open; being other than 1, it also makes TaskRegistry::Register class the
// node as a composite.
constexpr int MANY = INT_MAX;

/// Interrupts the running children from index `first` on.
void AbortFrom(Node& node, std::size_t first) {
    // Abort ignores a child that is not running, and a `first` past the end does nothing.
    auto& children = node.Children();
    for (std::size_t j = first; j < children.size(); ++j) children[j]->Abort();
}

} // namespace

bool Compare(float a, CompareMethod method, float b, float tolerance) {
    switch (method) {
    // Only equality uses the tolerance, inclusively: with 0.05, 1.04 equals 1.0 and is also
    // greater than it.
    case CompareMethod::EqualTo: return std::abs(a - b) <= tolerance;
    case CompareMethod::GreaterThan: return a > b;
    case CompareMethod::LessThan: return a < b;
    case CompareMethod::GreaterOrEqualTo: return a >= b;
    case CompareMethod::LessOrEqualTo: return a <= b;
    }
    return false;
}

Status Sequence::Execute(bool starting) {
    auto& children = Children();
    if (starting) _current = 0;
    // A plain sequence resumes at the child it stopped on; a dynamic one re-ticks from 0. With
    // _current at 2, child 0 returning Running interrupts child 2 and moves _current back to 0.
    for (std::size_t i = dynamic ? 0 : _current; i < children.size(); ++i) {
        const Status s = children[i]->Tick();
        if (s == Status::Success) continue;
        // Dynamic: an earlier child that fails now, or runs again, ends the later branch.
        if (i < _current) AbortFrom(*this, i + 1);
        _current = i;
        return s;
    }
    return Status::Success;
}

Status Selector::Execute(bool starting) {
    auto& children = Children();
    if (starting) _current = 0;
    for (std::size_t i = dynamic ? 0 : _current; i < children.size(); ++i) {
        const bool higher = i < _current;
        std::size_t pending = 0;
        if (higher && Runtime()) {
            // Held back until the higher branch starts an action, so the lower branch stops first.
            pending = Runtime()->PendingAborts.size();
            Runtime()->PendingAborts.push_back([this, i] { AbortFrom(*this, i + 1); });
        }
        const Status s = children[i]->Tick();
        // A flush empties the whole list, so a size above `pending` means no action started and
        // this entry must go. With one outer entry `pending` is 1: unflushed, the size shrinks
        // from 2 to 1; flushed, it stays 0.
        if (higher && Runtime() && Runtime()->PendingAborts.size() > pending) Runtime()->PendingAborts.resize(pending);
        if (s == Status::Failure) continue;
        // Needed when the higher branch started no action, such as a bare condition that succeeds;
        // after a flush the lower children are already stopped.
        if (higher) AbortFrom(*this, i + 1);
        _current = i;
        return s;
    }
    return Status::Failure;
}

Status Parallel::Execute(bool starting) {
    auto& children = Children();
    if (starting) _finished.assign(children.size(), false);
    std::size_t done = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A finished child is skipped until the parallel restarts; ticking it again would start it
        // afresh.
        if (_finished[i]) {
            ++done;
            continue;
        }
        const Status s = children[i]->Tick();
        if (s == Status::Running) continue;
        _finished[i] = true;
        ++done;
        if (policy == ParallelPolicy::FirstFinished) return End(s);
        if (policy == ParallelPolicy::AllSuccess && s == Status::Failure) return End(s);
        if (policy == ParallelPolicy::AnySuccess && s == Status::Success) return End(s);
    }
    if (done < children.size()) return Status::Running;
    // Every child has finished without deciding the result: under AnySuccess all failed, under
    // AllSuccess all succeeded.
    return policy == ParallelPolicy::AnySuccess ? Status::Failure : Status::Success;
}

Status Parallel::End(Status s) {
    AbortFrom(*this, 0);
    return s;
}

Status Inverter::Execute(bool) {
    const Status s = Children().front()->Tick();
    if (s == Status::Running) return s;
    return s == Status::Success ? Status::Failure : Status::Success;
}

Status Repeater::Execute(bool) {
    const Status s = Children().front()->Tick();
    if (s == Status::Running) return s;
    if (repeat == RepeatMode::UntilFailure && s == Status::Failure) return s;
    if (repeat == RepeatMode::UntilSuccess && s == Status::Success) return s;
    return Status::Running; // the child starts again at the next tick
}

Status ForceSuccess::Execute(bool) {
    const Status s = Children().front()->Tick();
    return s == Status::Running ? s : Status::Success;
}

void Wait::OnUpdate() {
    // Elapsed time is 0 on the starting tick, which already calls OnUpdate, so 0 seconds ends at
    // once; 1 second at 0.25 per tick ends on the fifth tick.
    if (elapsedTime() >= seconds.value()) EndAction(true);
}

bool CheckInt::OnCheck() {
    // Compared as int, not through Compare: as floats, 16777216 and 16777217 would be equal.
    const int a = valueA.value(), b = valueB.value();
    switch (checkType) {
    case CompareMethod::EqualTo: return a == b;
    case CompareMethod::GreaterThan: return a > b;
    case CompareMethod::LessThan: return a < b;
    case CompareMethod::GreaterOrEqualTo: return a >= b;
    case CompareMethod::LessOrEqualTo: return a <= b;
    }
    return false;
}

void Sequence::Describe(TaskBuilder<Sequence>& t) { t.Children(1, MANY).Param("dynamic", &Sequence::dynamic); }
void Selector::Describe(TaskBuilder<Selector>& t) { t.Children(1, MANY).Param("dynamic", &Selector::dynamic); }
void Parallel::Describe(TaskBuilder<Parallel>& t) { t.Children(1, MANY).Param("policy", &Parallel::policy); }
void Inverter::Describe(TaskBuilder<Inverter>& t) { t.Children(1, 1); }
void Repeater::Describe(TaskBuilder<Repeater>& t) { t.Children(1, 1).Param("repeat", &Repeater::repeat); }
void ForceSuccess::Describe(TaskBuilder<ForceSuccess>& t) { t.Children(1, 1); }
void Wait::Describe(TaskBuilder<Wait>& t) { t.Param("seconds", &Wait::seconds); }
void CheckBool::Describe(TaskBuilder<CheckBool>& t) {
    t.Param("variable", &CheckBool::variable).Param("value", &CheckBool::value);
}
void CheckInt::Describe(TaskBuilder<CheckInt>& t) {
    t.Param("valueA", &CheckInt::valueA).Param("checkType", &CheckInt::checkType).Param("valueB", &CheckInt::valueB);
}
void CompareFloat::Describe(TaskBuilder<CompareFloat>& t) {
    // The BBParameter members take a literal or a variable binding; checkType and
    // differenceThreshold are plain fields and take a literal only.
    t.Param("valueA", &CompareFloat::valueA)
        .Param("checkType", &CompareFloat::checkType)
        .Param("valueB", &CompareFloat::valueB)
        .Param("differenceThreshold", &CompareFloat::differenceThreshold);
}
void SetBool::Describe(TaskBuilder<SetBool>& t) {
    t.Param("variable", &SetBool::variable).Param("value", &SetBool::value);
}
void SetInt::Describe(TaskBuilder<SetInt>& t) { t.Param("variable", &SetInt::variable).Param("value", &SetInt::value); }
void SetFloat::Describe(TaskBuilder<SetFloat>& t) {
    t.Param("variable", &SetFloat::variable).Param("value", &SetFloat::value);
}

void RegisterStandardNodes() {
    // Tree assets refer to nodes by these strings, so changing one breaks the assets that use it.
    TaskRegistry::Register<Sequence>("Sequence");
    TaskRegistry::Register<Selector>("Selector");
    TaskRegistry::Register<Parallel>("Parallel");
    TaskRegistry::Register<Inverter>("Inverter");
    TaskRegistry::Register<Repeater>("Repeater");
    TaskRegistry::Register<ForceSuccess>("ForceSuccess");
    TaskRegistry::Register<Wait>("Wait");
    TaskRegistry::Register<CheckBool>("CheckBool");
    TaskRegistry::Register<CheckInt>("CheckInt");
    TaskRegistry::Register<CompareFloat>("CompareFloat");
    TaskRegistry::Register<SetBool>("SetBool");
    TaskRegistry::Register<SetInt>("SetInt");
    TaskRegistry::Register<SetFloat>("SetFloat");
}

} // namespace Engine::Bt
