#pragma once
// The composites, decorators and leaves every tree may use:
//   Sequence, Selector ("dynamic": re-tick earlier children every tick and interrupt a running later branch),
//   Parallel ("policy": FirstFinished, AllSuccess, AnySuccess), Inverter, Repeater ("repeat": Forever,
//   UntilFailure, UntilSuccess), ForceSuccess, Wait ("seconds", game time), CheckBool, CheckInt,
//   CompareFloat, SetBool, SetInt, SetFloat.
#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/scene/Reflection.h"

#include <cstddef>

namespace Engine::Bt {

enum class CompareMethod { EqualTo, GreaterThan, LessThan, GreaterOrEqualTo, LessOrEqualTo };
/// `a` against `b` by `method`; EqualTo allows `tolerance`.
bool Compare(float a, CompareMethod method, float b, float tolerance);

template <class T>
class TaskBuilder;

class Sequence : public Node {
public:
    bool dynamic = false;
    static void Describe(TaskBuilder<Sequence>& t);

protected:
    Status Execute(bool starting) override;

private:
    std::size_t _current = 0;
};

class Selector : public Node {
public:
    bool dynamic = false;
    static void Describe(TaskBuilder<Selector>& t);

protected:
    Status Execute(bool starting) override;

private:
    std::size_t _current = 0;
};

enum class ParallelPolicy { FirstFinished, AllSuccess, AnySuccess };

/// Ticks every unfinished child each tick. FirstFinished: the first child to finish ends it with its status;
/// AllSuccess: fails at the first failure, succeeds when all succeeded; AnySuccess: succeeds at the first
/// success, fails when all failed. The children still running when it ends are interrupted.
class Parallel : public Node {
public:
    ParallelPolicy policy = ParallelPolicy::FirstFinished;
    static void Describe(TaskBuilder<Parallel>& t);

protected:
    Status Execute(bool starting) override;

private:
    Status End(Status s);
    std::vector<bool> _finished;
};

class Inverter : public Node {
public:
    static void Describe(TaskBuilder<Inverter>& t);

protected:
    Status Execute(bool starting) override;
};

enum class RepeatMode { Forever, UntilFailure, UntilSuccess };

/// Runs its child again each time it finishes (from the next tick on); UntilFailure / UntilSuccess end
/// with that status once the child reaches it.
class Repeater : public Node {
public:
    RepeatMode repeat = RepeatMode::Forever;
    static void Describe(TaskBuilder<Repeater>& t);

protected:
    Status Execute(bool starting) override;
};

class ForceSuccess : public Node {
public:
    static void Describe(TaskBuilder<ForceSuccess>& t);

protected:
    Status Execute(bool starting) override;
};

/// Succeeds once `seconds` of game time have passed since it started.
class Wait : public ActionTask {
public:
    BBParameter<float> seconds{1.0f};
    static void Describe(TaskBuilder<Wait>& t);
    std::string info() const override { return "Wait " + seconds.text() + " sec."; }

protected:
    void OnUpdate() override;
};

class CheckBool : public ConditionTask {
public:
    BBParameter<bool> variable;
    BBParameter<bool> value{true};
    static void Describe(TaskBuilder<CheckBool>& t);

protected:
    bool OnCheck() override { return variable.value() == value.value(); }
};

class CheckInt : public ConditionTask {
public:
    BBParameter<int> valueA;
    CompareMethod checkType = CompareMethod::EqualTo;
    BBParameter<int> valueB;
    static void Describe(TaskBuilder<CheckInt>& t);

protected:
    bool OnCheck() override;
};

class CompareFloat : public ConditionTask {
public:
    BBParameter<float> valueA;
    CompareMethod checkType = CompareMethod::EqualTo;
    BBParameter<float> valueB;
    float differenceThreshold = 0.05f;
    static void Describe(TaskBuilder<CompareFloat>& t);

protected:
    bool OnCheck() override { return Compare(valueA.value(), checkType, valueB.value(), differenceThreshold); }
};

class SetBool : public ActionTask {
public:
    BBParameter<bool> variable;
    BBParameter<bool> value{true};
    static void Describe(TaskBuilder<SetBool>& t);

protected:
    void OnExecute() override {
        variable.setValue(value.value());
        EndAction(true);
    }
};

class SetInt : public ActionTask {
public:
    BBParameter<int> variable;
    BBParameter<int> value;
    static void Describe(TaskBuilder<SetInt>& t);

protected:
    void OnExecute() override {
        variable.setValue(value.value());
        EndAction(true);
    }
};

class SetFloat : public ActionTask {
public:
    BBParameter<float> variable;
    BBParameter<float> value;
    static void Describe(TaskBuilder<SetFloat>& t);

protected:
    void OnExecute() override {
        variable.setValue(value.value());
        EndAction(true);
    }
};

/// Registers the nodes above with the task registry.
void RegisterStandardNodes();

} // namespace Engine::Bt

template <>
struct Engine::EnumNames<Engine::Bt::CompareMethod> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Bt::CompareMethod>> Values() {
        using M = Engine::Bt::CompareMethod;
        return {{"EqualTo", M::EqualTo},
                {"GreaterThan", M::GreaterThan},
                {"LessThan", M::LessThan},
                {"GreaterOrEqualTo", M::GreaterOrEqualTo},
                {"LessOrEqualTo", M::LessOrEqualTo}};
    }
};
template <>
struct Engine::EnumNames<Engine::Bt::ParallelPolicy> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Bt::ParallelPolicy>> Values() {
        using P = Engine::Bt::ParallelPolicy;
        return {{"FirstFinished", P::FirstFinished}, {"AllSuccess", P::AllSuccess}, {"AnySuccess", P::AnySuccess}};
    }
};
template <>
struct Engine::EnumNames<Engine::Bt::RepeatMode> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Bt::RepeatMode>> Values() {
        using R = Engine::Bt::RepeatMode;
        return {{"Forever", R::Forever}, {"UntilFailure", R::UntilFailure}, {"UntilSuccess", R::UntilSuccess}};
    }
};
