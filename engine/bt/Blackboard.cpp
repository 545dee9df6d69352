/*
 * Keeps a process-wide table of variable types by content name and builds typed variables from it.
 * Declaring a name looks up its type, which supplies the default value and the C++ type that later
 * writes are checked against. Loading a blackboard's "tree" field fills its variable list from the
 * asset's declarations. A mutex guards the type table only; variables and lists have no locking.
 */
#include "engine/bt/Blackboard.h"

#include "engine/bt/TreeAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FieldTraits.h"

#include <map>
#include <mutex>

namespace Engine::Bt {

namespace {

// Leaves IsObject false and HoldsSomething empty; Variable::HasValue relies on that pairing and
// never calls the function for value types.
template <class T>
std::shared_ptr<const VariableType> ValueType(const char* name) {
    auto type = std::make_shared<VariableType>();
    type->Name = name;
    type->Type = typeid(T);
    type->MakeDefault = [] { return std::any(T{}); };
    return type;
}

/// Registered variable types by content name: filled from code, the same for every engine context.
struct TypeTable {
    std::mutex Mutex;
    // The transparent std::less<> lets FindVariableType search by string_view without building a
    // string.
    std::map<std::string, std::shared_ptr<const VariableType>, std::less<>> ByName;
    TypeTable() {
        for (auto type : {ValueType<bool>("bool"), ValueType<int>("int"), ValueType<float>("float"),
                          ValueType<std::string>("string"), ValueType<Vector3>("Vector3")})
            ByName[type->Name] = type;
        // Vector3 is a glm vector whose default construction leaves it zero only by glm's configuration.
        auto vec = std::make_shared<VariableType>(*ByName["Vector3"]);
        vec->MakeDefault = [] { return std::any(Vector3(0)); };
        ByName["Vector3"] = vec;
    }
};

// Built on first call, so a type can be registered during static initialization of another source
// file.
TypeTable& Types() {
    static TypeTable table;
    return table;
}

} // namespace

void Detail::AddVariableType(std::shared_ptr<const VariableType> type) {
    auto& table = Types();
    std::lock_guard lock(table.Mutex);
    // emplace keeps an existing entry, so the first registration wins; repeating it with the same
    // C++ type is silent.
    auto [it, added] = table.ByName.emplace(type->Name, type);
    if (!added && it->second->Type != type->Type)
        Log::Error("blackboard variable type \"" + type->Name + "\" is already registered for another C++ type");
}

// Takes the table's non-recursive mutex, so it must not be called while that lock is held.
std::string Detail::TypeNameOf(std::type_index type) {
    auto& table = Types();
    std::lock_guard lock(table.Mutex);
    for (auto& [name, t] : table.ByName)
        if (t->Type == type) return name;
    return type.name();
}

std::shared_ptr<const VariableType> FindVariableType(std::string_view name) {
    auto& table = Types();
    std::lock_guard lock(table.Mutex);
    auto it = table.ByName.find(name);
    return it == table.ByName.end() ? nullptr : it->second;
}

// The initial default does not count as a write: WriteCount starts at 0.
Variable::Variable(std::string name, std::shared_ptr<const VariableType> type)
    : _name(std::move(name)), _type(std::move(type)) {
    if (_type->MakeDefault) _value = _type->MakeDefault();
}

bool Variable::HasValue() const {
    if (!_value.has_value()) return false;
    return !_type->IsObject || _type->HoldsSomething(_value);
}

// Counts as a write: an int set to 5 and then cleared reads 0 with WriteCount 2.
void Variable::Clear() {
    _value = _type->MakeDefault ? _type->MakeDefault() : std::any();
    ++_writes;
}

bool Variable::SetAny(const std::any& v) {
    // Types must match exactly: a float variable refuses an int. The empty check comes first
    // because an empty any reports void, which is also the Type of an undeclared-type placeholder.
    if (!v.has_value() || std::type_index(v.type()) != _type->Type) {
        ReportMismatch("written", v.has_value() ? std::type_index(v.type()) : std::type_index(typeid(void)));
        return false;
    }
    _value = v;
    ++_writes;
    return true;
}

void Variable::ReportMismatch(const char* what, std::type_index asked) const {
    Log::Error("blackboard variable \"" + _name + "\" is of type " + _type->Name + ", not " +
               Detail::TypeNameOf(asked) + "; not " + what);
}

VariableList::VariableList(const VariableList& other) { *this = other; }

// Replaces every Variable object, so pointers obtained earlier from this list dangle afterwards.
// Values and write counts are copied, while the immutable type descriptors stay shared.
VariableList& VariableList::operator=(const VariableList& other) {
    if (this == &other) return *this;
    _variables.clear();
    for (auto& v : other._variables) _variables.push_back(std::make_unique<Variable>(*v));
    return *this;
}

Variable* VariableList::Find(std::string_view name) const {
    for (auto& v : _variables)
        if (v->Name() == name) return v.get();
    return nullptr;
}

Variable& VariableList::Declare(const std::string& name, const std::string& typeName) {
    if (Variable* existing = Find(name)) {
        if (existing->TypeName() != typeName)
            Log::Error("blackboard variable \"" + name + "\" is already declared as " + existing->TypeName() +
                       ", not " + typeName);
        return *existing;
    }
    auto type = FindVariableType(typeName);
    if (!type) {
        Log::Error("blackboard variable \"" + name + "\" has the unknown type \"" + typeName + "\"");
        // With Type left at void and no MakeDefault, the value stays empty and typed reads and
        // writes fail, yet Find still locates the name.
        auto unknown = std::make_shared<VariableType>();
        unknown->Name = typeName;
        type = std::move(unknown);
    }
    // Each variable has its own allocation, so returned references survive growth of the vector.
    _variables.push_back(std::make_unique<Variable>(name, std::move(type)));
    return *_variables.back();
}

void Blackboard::ReportMissing(std::string_view name, const char* what) const {
    Log::Error("blackboard of \"" + (gameObject() ? gameObject()->Name() : std::string()) + "\" has no variable \"" +
               std::string(name) + "\"; not " + what);
}

} // namespace Engine::Bt

namespace Engine {

/// A blackboard's "tree": the tree asset whose variable declarations it takes, with their initial values.
template <>
struct FieldTraits<Bt::VariableList> {
    static constexpr bool HasReferences = false;
    // A null asset leaves the list as it was.
    static void Read(Bt::VariableList& f, const Json& v, ILoadContext& ctx) {
        std::shared_ptr<Bt::TreeAsset> asset;
        FieldTraits<std::shared_ptr<Bt::TreeAsset>>::Read(asset, v, ctx);
        if (asset) asset->DeclareVariables(f);
    }
};

} // namespace Engine

// Binds "tree" to the variable list itself, so the FieldTraits specialization above must be
// declared before this point.
void Engine::Bt::Blackboard::Reflect(TypeBuilder<Blackboard>& t) { t.Field("tree", &Blackboard::_variables); }
