#pragma once
// Named, typed variables shared by a behaviour tree's tasks and the code around it. A variable's type is
// fixed when it is declared: the built-in value types "bool", "int", "float", "string" and "Vector3", or
// an object type registered by content name with RegisterVariableType. Reads and writes of another type
// log an error naming the variable and change nothing, so a content or code mismatch shows at once.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine::Bt {

/// What the blackboard knows of a variable type.
struct VariableType {
    std::string Name;
    std::type_index Type = typeid(void);
    /// Object types hold a reference that may be empty; value types always hold a value.
    bool IsObject = false;
    std::function<std::any()> MakeDefault;
    /// Object types: whether the stored reference holds something.
    std::function<bool(const std::any&)> HoldsSomething;
};

namespace Detail {
void AddVariableType(std::shared_ptr<const VariableType> type);
/// Name of a C++ type for error texts: its registered variable type name, else the compiler's.
std::string TypeNameOf(std::type_index type);
} // namespace Detail

/// The registered variable type of this content name, or null.
std::shared_ptr<const VariableType> FindVariableType(std::string_view name);

/// Registers an object variable type by content name. T is default-constructible, copyable and
/// contextually convertible to bool ("holds something"): std::shared_ptr<X>, Engine::Handle<X>, X*.
/// Registering a name again with the same T does nothing; with another T it logs an error and keeps the first.
template <class T>
void RegisterVariableType(const std::string& typeName) {
    auto type = std::make_shared<VariableType>();
    type->Name = typeName;
    type->Type = typeid(T);
    type->IsObject = true;
    type->MakeDefault = [] { return std::any(T{}); };
    type->HoldsSomething = [](const std::any& a) {
        const T* p = std::any_cast<T>(&a);
        return p && static_cast<bool>(*p);
    };
    Detail::AddVariableType(std::move(type));
}

/// One named, typed variable of a blackboard.
class Variable {
public:
    Variable(std::string name, std::shared_ptr<const VariableType> type);

    const std::string& Name() const { return _name; }
    const std::string& TypeName() const { return _type->Name; }
    const VariableType& Type() const { return *_type; }

    template <class T>
    bool Is() const {
        return _type->Type == std::type_index(typeid(T));
    }
    /// The value; a default T and an error log when the variable is of another type.
    template <class T>
    T Get() const {
        if (const T* p = std::any_cast<T>(&_value)) return *p;
        ReportMismatch("read", typeid(T));
        return T{};
    }
    /// Stores the value, even one equal to the current; false and an error log when the variable is of
    /// another type.
    template <class T>
    bool Set(const T& v) {
        if (!Is<T>()) {
            ReportMismatch("written", typeid(T));
            return false;
        }
        _value = v;
        ++_writes;
        return true;
    }
    bool Set(const char* v) { return Set(std::string(v)); }
    /// Object types: holds something; value types: true.
    bool HasValue() const;
    /// Back to the type's default (an empty reference, false, 0, "", zero vector).
    void Clear();

    /// The stored value as is; SetAny stores a value of the variable's own type (false otherwise).
    const std::any& Any() const { return _value; }
    bool SetAny(const std::any& v);
    /// Writes so far (every Set, SetAny and Clear), so readers can tell a rewrite of an equal value.
    std::uint64_t WriteCount() const { return _writes; }

private:
    void ReportMismatch(const char* what, std::type_index asked) const;

    std::string _name;
    std::shared_ptr<const VariableType> _type;
    std::any _value;
    std::uint64_t _writes = 0;
};

/// The variables of one blackboard, in declaration order; copies are deep.
class VariableList {
public:
    VariableList() = default;
    VariableList(const VariableList& other);
    VariableList& operator=(const VariableList& other);

    Variable* Find(std::string_view name) const;
    /// Declares a variable, or returns the one of that name. A redeclaration of another type logs an
    /// error and keeps the first; an unknown type name logs an error and declares a variable that no
    /// read or write accepts.
    Variable& Declare(const std::string& name, const std::string& typeName);
    const std::vector<std::unique_ptr<Variable>>& All() const { return _variables; }

private:
    std::vector<std::unique_ptr<Variable>> _variables;
};

/// The blackboard component: its variables come from the content that declares it (the variable
/// declarations of the tree asset named by its "tree" field), so they exist as soon as its object is
/// instantiated, before Awake and before any code writes them.
class Blackboard : public Component {
public:
    static void Reflect(TypeBuilder<Blackboard>& t);

    /// The variable of this name, or null.
    Variable* GetVariable(std::string_view name) const { return _variables.Find(name); }
    /// Writes a variable; a missing name or another type logs an error naming it, is ignored and gives false.
    template <class T>
    bool SetValue(std::string_view name, const T& v) {
        Variable* var = GetVariable(name);
        if (!var) {
            ReportMissing(name, "written");
            return false;
        }
        return var->Set(v);
    }
    bool SetValue(std::string_view name, const char* v) { return SetValue(name, std::string(v)); }
    /// Reads a variable; a missing name or another type logs an error and gives a default T.
    template <class T>
    T GetValue(std::string_view name) const {
        const Variable* var = GetVariable(name);
        if (!var) {
            ReportMissing(name, "read");
            return T{};
        }
        return var->Get<T>();
    }
    Variable& Declare(const std::string& name, const std::string& typeName) {
        return _variables.Declare(name, typeName);
    }
    const std::vector<std::unique_ptr<Variable>>& Variables() const { return _variables.All(); }

private:
    void ReportMissing(std::string_view name, const char* what) const;

    VariableList _variables;
};

} // namespace Engine::Bt
