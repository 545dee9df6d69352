#pragma once
// The registry from a node's class name in a tree asset to its factory and parameter descriptions.
// Each class registers once: TaskRegistry::Register<MoveToAiTarget>("MoveToAiTarget"), where the class has
//   static void Describe(TaskBuilder<MoveToAiTarget>& t) {
//       t.Agent<NavMeshAgent>().Param("target", &MoveToAiTarget::target).Param("speed", &MoveToAiTarget::speed);
//   }
// A parameter is a BBParameter<P> (a literal, or {"bb": "Variable"} binding a variable of type P) or a
// plain field (a literal only). Include this header in the .cpp that registers the classes.
#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine::Bt {

/// What reading a node's parameters needs: the variables in scope and the place to report faults.
class BindContext {
public:
    virtual ~BindContext() = default;
    /// The type of a variable in scope, or null when there is none of that name.
    virtual const VariableType* TypeOf(std::string_view name) const = 0;
    /// The variable itself; null while validating an asset (no blackboard yet).
    virtual Variable* Find(std::string_view name) const = 0;
    virtual void Error(const std::string& message) = 0;
};

/// Reads a plain literal through the content field readers; faults go to `ctx`.
void ReadPlainLiteral(const std::function<void(const Json&, ILoadContext&)>& read, const Json& value, BindContext& ctx);

enum class NodeKind { Action, Condition, Composite, Decorator };

struct ParamInfo {
    std::string Name;
    bool Bindable = false;
    std::function<void(Node& node, const Json& value, BindContext& ctx)> Apply;
};

struct TaskInfo {
    std::string Name;
    NodeKind Kind = NodeKind::Action;
    std::vector<ParamInfo> Params;
    std::function<std::unique_ptr<Node>()> Create;
    /// Name of the agent type for error texts, and its lookup on the owner (null when it has none).
    std::string AgentName;
    std::type_index AgentType = typeid(void);
    std::function<void*(GameObject&)> ResolveAgent;
    int MinChildren = 0;
    int MaxChildren = 0;

    const ParamInfo* FindParam(std::string_view name) const;
};

template <class T>
class TaskBuilder {
public:
    explicit TaskBuilder(TaskInfo& info) : _info(info) {}

    /// A blackboard parameter: a literal of P, or {"bb": "Name"} binding a variable of type P. The member may
    /// belong to a base class of T, so a task describes the parameters it inherits too.
    template <class P, class B>
    TaskBuilder& Param(const char* name, BBParameter<P> B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        ParamInfo p;
        p.Name = name;
        p.Bindable = true;
        p.Apply = [member, paramName = std::string(name)](Node& node, const Json& v, BindContext& ctx) {
            auto& param = static_cast<T&>(node).*member;
            if (v.is_object() && v.contains("bb")) {
                if (v.size() != 1 || !v["bb"].is_string() || v["bb"].get<std::string>().empty()) {
                    ctx.Error("expected {\"bb\": \"VariableName\"}");
                    return;
                }
                const std::string var = v["bb"].get<std::string>();
                const VariableType* type = ctx.TypeOf(var);
                if (!type) {
                    ctx.Error("no variable \"" + var + "\" is declared");
                    return;
                }
                if (type->Type != std::type_index(typeid(P))) {
                    ctx.Error("variable \"" + var + "\" is of type " + type->Name + ", the parameter takes " +
                              Detail::TypeNameOf(typeid(P)));
                    return;
                }
                param.Bind(var, ctx.Find(var));
                return;
            }
            if constexpr (IsLiteralType<P>) {
                P literal = param.value();
                ReadPlainLiteral([&literal](const Json& j, ILoadContext& c) { FieldTraits<P>::Read(literal, j, c); }, v,
                                 ctx);
                param = BBParameter<P>(literal);
            } else if (!v.is_null()) {
                ctx.Error("expected {\"bb\": \"VariableName\"} or null");
            }
        };
        _info.Params.push_back(std::move(p));
        return *this;
    }

    /// A plain field (of T or a base of T): a literal only.
    template <class F, class B>
    TaskBuilder& Param(const char* name, F B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        static_assert(IsLiteralType<F>, "a plain parameter is a number, bool, text, Vector3 or enumeration");
        ParamInfo p;
        p.Name = name;
        p.Apply = [member](Node& node, const Json& v, BindContext& ctx) {
            F& field = static_cast<T&>(node).*member;
            ReadPlainLiteral([&field](const Json& j, ILoadContext& c) { FieldTraits<F>::Read(field, j, c); }, v, ctx);
        };
        _info.Params.push_back(std::move(p));
        return *this;
    }

    /// The task's agent: the component of type A on the tree's owner (A = Transform: the owner's transform),
    /// resolved once at tree start. A missing one fails the task and logs an error.
    template <class A>
    TaskBuilder& Agent(std::string name = {}) {
        _info.AgentName = name.empty() ? typeid(A).name() : std::move(name);
        _info.AgentType = typeid(A);
        _info.ResolveAgent = [](GameObject& owner) -> void* {
            if constexpr (std::is_same_v<A, Transform>) return &owner.GetTransform();
            else return owner.GetComponent<A>();
        };
        return *this;
    }

    /// How many children the node takes (composites and decorators).
    TaskBuilder& Children(int min, int max) {
        _info.MinChildren = min;
        _info.MaxChildren = max;
        return *this;
    }

private:
    template <class P>
    static constexpr bool IsLiteralType =
        std::is_arithmetic_v<P> || std::is_enum_v<P> || std::is_same_v<P, std::string> || std::is_same_v<P, Vector3>;
    TaskInfo& _info;
};

namespace Detail {
template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<TaskBuilder<T>&>()))>> : std::true_type {};
} // namespace Detail

class TaskRegistry {
public:
    /// Registers a node class under its content name; registering a name again keeps the first.
    template <class T>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Node, T>, "a registered node derives from ActionTask, ConditionTask or Node");
        TaskInfo info;
        info.Name = name;
        if constexpr (std::is_base_of_v<ActionTask, T>) info.Kind = NodeKind::Action;
        else if constexpr (std::is_base_of_v<ConditionTask, T>) info.Kind = NodeKind::Condition;
        info.Create = [] { return std::make_unique<T>(); };
        TaskBuilder<T> builder(info);
        if constexpr (Detail::HasDescribe<T>::value) T::Describe(builder);
        if (info.MaxChildren > 0 && !std::is_base_of_v<ActionTask, T> && !std::is_base_of_v<ConditionTask, T>)
            info.Kind = info.MaxChildren == 1 ? NodeKind::Decorator : NodeKind::Composite;
        Add(std::move(info));
    }
    static const TaskInfo* Find(std::string_view name);

private:
    static void Add(TaskInfo info);
};

} // namespace Engine::Bt
