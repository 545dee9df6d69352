#pragma once
// The registry of component, asset and record types with their designer-set fields, declared once
// per type in a static `Reflect(TypeBuilder<T>&)`. Content loading reads fields through it, and
// Instantiate remaps the references a copied component holds.
//
// A type's header only declares its Reflect; the body goes in the type's .cpp, which includes
// engine/scene/FieldTraits.h (how each field type is read from JSON). So a header that names a
// reflected type never pulls in the JSON library: JSON appears here as a forward-declared type only.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Asset;
using Json = nlohmann::json;

/// Maps each object of a copied tree (game objects and components) to its copy.
class ObjectRemap {
public:
    void Add(const Object& source, Object& copy) { _map[Key(source.Id())] = &copy; }
    /// The copy of the object with this id, or nullptr when it lies outside the copied tree.
    Object* Map(ObjectId id) const {
        auto it = _map.find(Key(id));
        return it == _map.end() ? nullptr : it->second;
    }

private:
    static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.Index) << 32) | id.Generation; }
    std::unordered_map<std::uint64_t, Object*> _map;
};

/// What field readers need from the content loader. Errors carry the file, object path and field.
class ILoadContext {
public:
    virtual ~ILoadContext() = default;
    /// Resolves `path` to an object of the tree being loaded once the whole tree is built. `set` is offered
    /// the object at the path, then each of its components in order, until it accepts one (returns true).
    /// `want` is the referenced type (GameObject, Transform or a component class), for error texts.
    virtual void ResolveReference(const std::string& path, const std::type_info& want,
                                  std::function<bool(Object*)> set) = 0;
    /// The root object of a template file (loaded once and shared).
    virtual GameObject* LoadTemplate(const std::string& path) = 0;
    /// A configuration asset (loaded once and shared); nullptr after reporting an error.
    virtual std::shared_ptr<Asset> LoadAsset(const std::string& path) = 0;
    /// Reports a content error at the current file, object and field.
    virtual void Error(const std::string& message) = 0;
    /// Reports a content error that the object survives: it is reported (and counted by the validator)
    /// like any other, but the file still loads, for faults the running game works around.
    virtual void Flaw(const std::string& message) { Error(message); }
    /// The first of `object` and its components that `accepts` (template references to a component), or nullptr.
    virtual Object* ComponentOf(GameObject* object, const std::type_info& want,
                                const std::function<bool(Object*)>& accepts) = 0;
    /// Field-path tracking, so errors name the field (nested fields and list items included).
    virtual void PushField(const std::string& name) {}
    virtual void PopField() {}
    /// The content root the file is read from (other files it names, such as sounds, are read from there
    /// too); empty for loads outside a content tree.
    virtual std::string ContentRoot() const { return {}; }
};

/// One designer-set field of a registered type.
struct FieldInfo {
    std::string Name;
    /// Reads the field of `self` (a pointer to the registered type) from JSON.
    std::function<void(void* self, const Json& value, ILoadContext& ctx)> Read;
    /// Remaps object references after a copy; empty when the field holds none.
    std::function<void(void* self, const ObjectRemap& remap)> Remap;
};

enum class TypeKind { Component, Asset, Record };

struct TypeInfo {
    std::string Name;
    std::type_index Type = typeid(void);
    TypeKind Kind = TypeKind::Record;
    std::vector<FieldInfo> Fields;
    /// Component types: a new default instance, a copy, and the cast from a component to the type.
    std::function<std::unique_ptr<Component>()> CreateComponent;
    std::function<std::unique_ptr<Component>(const Component&)> CloneComponent;
    std::function<void*(Component*)> ComponentSelf;
    /// Asset types: a new default instance and the cast to the type.
    std::function<std::shared_ptr<Asset>()> CreateAsset;
    std::function<void*(Asset*)> AssetSelf;
    /// Range checks on a loaded instance's values, run after its fields are read; each reports through
    /// the load context (see AddValueCheck).
    std::vector<std::function<void(const void* self, ILoadContext& ctx)>> ValueChecks;
    /// Extension slots that other facilities fill per type (the container's "register under all interfaces").
    std::unordered_map<std::string, std::function<void(void*, std::shared_ptr<void>)>> Extensions;

    const FieldInfo* FindField(const std::string& name) const;
};

template <class T>
class TypeBuilder;

namespace Detail {
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};
/// A plain record may check its own loaded values with `static void Check(const T&, ILoadContext&)`.
template <class T, class = void>
struct HasCheck : std::false_type {};
template <class T>
struct HasCheck<T, std::void_t<decltype(T::Check(std::declval<const T&>(), std::declval<ILoadContext&>()))>>
    : std::true_type {};
} // namespace Detail

/// Names for the values of an enumeration, so content may write them as text. Specialise per enum.
template <class E>
struct EnumNames {
    static constexpr bool Defined = false;
    static std::vector<std::pair<const char*, E>> Values() { return {}; }
};

/// How a field of type F is read from JSON and remapped after a copy. Specialised in
/// engine/scene/FieldTraits.h; a type of its own may specialise it beside its declaration.
template <class F, class = void>
struct FieldTraits;

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::vector<FieldInfo>& fields) : _fields(fields) {}

    /// Declares a designer-set field.
    template <class F>
    TypeBuilder& Field(const char* name, F T::*member) {
        FieldInfo info;
        info.Name = name;
        info.Read = [member](void* self, const Json& v, ILoadContext& ctx) {
            FieldTraits<F>::Read(static_cast<T*>(self)->*member, v, ctx);
        };
        if constexpr (FieldTraits<F>::HasReferences) {
            info.Remap = [member](void* self, const ObjectRemap& r) {
                FieldTraits<F>::Remap(static_cast<T*>(self)->*member, r);
            };
        }
        _fields.push_back(std::move(info));
        return *this;
    }

    /// Includes the fields of a base class B of T.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        std::vector<FieldInfo> baseFields;
        TypeBuilder<B> builder(baseFields);
        B::Reflect(builder);
        for (auto& f : baseFields) {
            FieldInfo info;
            info.Name = f.Name;
            info.Read = [read = f.Read](void* self, const Json& v, ILoadContext& ctx) {
                read(static_cast<B*>(static_cast<T*>(self)), v, ctx);
            };
            if (f.Remap)
                info.Remap = [remap = f.Remap](void* self, const ObjectRemap& r) {
                    remap(static_cast<B*>(static_cast<T*>(self)), r);
                };
            _fields.push_back(std::move(info));
        }
        return *this;
    }

private:
    std::vector<FieldInfo>& _fields;
};

class TypeRegistry {
public:
    /// Registers a component type under its content name. T must be default-constructible and copyable.
    template <class T>
    static TypeInfo& RegisterComponent(const std::string& name);
    /// Registers a configuration asset type under its content name.
    template <class T>
    static TypeInfo& RegisterAsset(const std::string& name);

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    static TypeInfo* FindMutable(std::type_index type);
    /// The registered info of an object's most derived registered type.
    static const TypeInfo* Of(const Component& component);
    static std::vector<const TypeInfo*> All();

private:
    static TypeInfo& Add(TypeInfo info);
};

template <class T>
std::vector<FieldInfo> ReflectFields() {
    std::vector<FieldInfo> fields;
    if constexpr (Detail::HasReflect<T>::value) {
        TypeBuilder<T> builder(fields);
        T::Reflect(builder);
    }
    return fields;
}

/// Reads every key of `object` into the registered fields of `self`; unknown keys are errors.
void ReadFields(const std::vector<FieldInfo>& fields, void* self, const Json& object, ILoadContext& ctx,
                const std::string& typeName);
/// Reports the current field path to the load context (so nested errors name it).
class FieldScope {
public:
    FieldScope(ILoadContext& ctx, const std::string& field);
    ~FieldScope();

private:
    ILoadContext& _ctx;
};

/// Adds a check of T's loaded values to its registration (T the registered type of `info`), for the
/// ranges the runtime needs that a field's type cannot say (a dynamic body's mass above 0, a size above 0).
template <class T>
void AddValueCheck(TypeInfo& info, std::function<void(const T& self, ILoadContext& ctx)> check) {
    info.ValueChecks.push_back(
        [check = std::move(check)](const void* self, ILoadContext& ctx) { check(*static_cast<const T*>(self), ctx); });
}
/// Reports `message` at `field` of the object being checked.
void FieldError(ILoadContext& ctx, const std::string& field, const std::string& message);
/// Reports `message` at `field` as a flaw the object survives (ILoadContext::Flaw).
void FieldFlaw(ILoadContext& ctx, const std::string& field, const std::string& message);
/// Reports at `field` unless `value` is finite and above 0; true when it is.
bool CheckPositive(ILoadContext& ctx, const std::string& field, float value);
/// Most instances a content count may ask to be made or kept (pool sizes, preloads, particles): a larger
/// one would stall start-up allocating.
constexpr int MAX_CONTENT_COUNT = 10000;
/// Reports at `field` unless `value` lies in [low, high]; true when it does.
bool CheckCount(ILoadContext& ctx, const std::string& field, long long value, long long low = 0,
                long long high = MAX_CONTENT_COUNT);

/// Whether the most derived type of `object` is registered under `name`.
inline bool IsRegisteredAs(const Object& object, const std::string& name) {
    const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(object)));
    return info && info->Name == name;
}

} // namespace Engine
