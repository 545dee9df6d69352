#pragma once
// The registry of component, asset and record types with their designer-set fields, declared once
// per type in a static `Reflect(TypeBuilder<T>&)`. Content loading reads fields through it, and
// Instantiate remaps the references a copied component holds.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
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
} // namespace Detail

/// Names for the values of an enumeration, so content may write them as text. Specialise per enum.
template <class E>
struct EnumNames {
    static constexpr bool Defined = false;
    static std::vector<std::pair<const char*, E>> Values() { return {}; }
};

/// How a field of type F is read from JSON and remapped after a copy. Specialised below.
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
            info.Remap = [member](void* self, const ObjectRemap& r) { FieldTraits<F>::Remap(static_cast<T*>(self)->*member, r); };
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
    info.ValueChecks.push_back([check = std::move(check)](const void* self, ILoadContext& ctx) {
        check(*static_cast<const T*>(self), ctx);
    });
}
/// Reports `message` at `field` of the object being checked.
void FieldError(ILoadContext& ctx, const std::string& field, const std::string& message);
/// Reports at `field` unless `value` is finite and above 0; true when it is.
bool CheckPositive(ILoadContext& ctx, const std::string& field, float value);
/// Most instances a content count may ask to be made or kept (pool sizes, preloads, particles): a larger
/// one would stall start-up allocating.
constexpr int MAX_CONTENT_COUNT = 10000;
/// Reports at `field` unless `value` lies in [low, high]; true when it does.
bool CheckCount(ILoadContext& ctx, const std::string& field, long long value, long long low = 0,
                long long high = MAX_CONTENT_COUNT);

// ---- field traits -----------------------------------------------------------------------------

template <>
struct FieldTraits<bool> {
    static constexpr bool HasReferences = false;
    static void Read(bool& f, const Json& v, ILoadContext& ctx) {
        if (v.is_boolean()) f = v.get<bool>();
        else ctx.Error("expected true or false");
    }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>>> {
    static constexpr bool HasReferences = false;
    static void Read(F& f, const Json& v, ILoadContext& ctx) {
        if (!v.is_number()) {
            ctx.Error("expected a number");
            return;
        }
        if constexpr (std::is_integral_v<F>) {
            if (!v.is_number_integer()) {
                ctx.Error("expected a whole number");
                return;
            }
            // A value the field cannot hold would wrap around; say so instead.
            const bool fits = v.is_number_unsigned()
                                  ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<F>::max())
                                  : v.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<F>::lowest()) &&
                                        (std::is_unsigned_v<F> || v.get<std::int64_t>() <=
                                                                      static_cast<std::int64_t>(std::numeric_limits<F>::max()));
            if (!fits) {
                ctx.Error("number " + v.dump() + " is out of range");
                return;
            }
        } else {
            if (!std::isfinite(static_cast<F>(v.get<double>()))) {
                ctx.Error("number " + v.dump() + " is out of range");
                return;
            }
        }
        f = v.get<F>();
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool HasReferences = false;
    static void Read(std::string& f, const Json& v, ILoadContext& ctx) {
        if (v.is_string()) f = v.get<std::string>();
        else ctx.Error("expected a text");
    }
};

void ReadFloats(float* out, int n, const Json& v, ILoadContext& ctx);

template <>
struct FieldTraits<Vector2> {
    static constexpr bool HasReferences = false;
    static void Read(Vector2& f, const Json& v, ILoadContext& ctx) { ReadFloats(&f.x, 2, v, ctx); }
};
template <>
struct FieldTraits<Vector3> {
    static constexpr bool HasReferences = false;
    static void Read(Vector3& f, const Json& v, ILoadContext& ctx) { ReadFloats(&f.x, 3, v, ctx); }
};
/// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldTraits<Quaternion> {
    static constexpr bool HasReferences = false;
    static void Read(Quaternion& f, const Json& v, ILoadContext& ctx) {
        Vector3 e(0);
        ReadFloats(&e.x, 3, v, ctx);
        f = Math::Euler(e);
    }
};
/// Colours are [r, g, b] or [r, g, b, a] in [0, 1].
template <>
struct FieldTraits<Color> {
    static constexpr bool HasReferences = false;
    static void Read(Color& f, const Json& v, ILoadContext& ctx);
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool HasReferences = false;
    static void Read(E& f, const Json& v, ILoadContext& ctx) {
        if (v.is_number_integer()) {
            f = static_cast<E>(v.get<long long>());
            return;
        }
        if (v.is_string() && EnumNames<E>::Defined) {
            for (auto& [n, e] : EnumNames<E>::Values())
                if (v.get<std::string>() == n) {
                    f = e;
                    return;
                }
            ctx.Error("unknown value \"" + v.get<std::string>() + "\"");
            return;
        }
        ctx.Error("expected an enumeration value");
    }
};

/// Whether the most derived type of `object` is registered under `name`.
inline bool IsRegisteredAs(const Object& object, const std::string& name) {
    const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(object)));
    return info && info->Name == name;
}

/// A reference: {"ref": "Path/In/Tree"} to an object of the same file, or {"template": "path"} to a
/// template's root (or its first component of the field's type). An optional "type" (a registered
/// component name) picks the component of exactly that type. null leaves it empty.
template <class T>
struct FieldTraits<Handle<T>> {
    static constexpr bool HasReferences = true;
    static void Read(Handle<T>& f, const Json& v, ILoadContext& ctx) {
        if (v.is_null()) {
            f = nullptr;
            return;
        }
        const bool byRef = v.is_object() && v.contains("ref") && v["ref"].is_string();
        const bool byTemplate = v.is_object() && v.contains("template") && v["template"].is_string();
        if (byRef == byTemplate) {
            ctx.Error("expected {\"ref\": path} or {\"template\": path}");
            return;
        }
        std::string type;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() == "ref" || it.key() == "template") continue;
            if (it.key() != "type") {
                ctx.Error("unknown key \"" + it.key() + "\" of a reference");
                return;
            }
            if (!it->is_string() || !TypeRegistry::Find(it->get<std::string>())) {
                ctx.Error("\"type\" of a reference must name a registered component type");
                return;
            }
            type = it->get<std::string>();
        }
        auto accepts = [type](Object* o) { return dynamic_cast<T*>(o) && (type.empty() || IsRegisteredAs(*o, type)); };
        if (byRef) {
            ctx.ResolveReference(v["ref"].get<std::string>(), typeid(T), [&f, accepts](Object* o) {
                if (!accepts(o)) return false;
                f = dynamic_cast<T*>(o);
                return true;
            });
            return;
        }
        const std::string path = v["template"].get<std::string>();
        GameObject* root = ctx.LoadTemplate(path);
        if (!root) return;
        Object* target = ctx.ComponentOf(root, typeid(T), accepts);
        if (!target) {
            ctx.Error("template \"" + path + "\" has no object of the field's type");
            return;
        }
        f = dynamic_cast<T*>(target);
    }
    static void Remap(Handle<T>& f, const ObjectRemap& r) {
        if (Object* copy = r.Map(f.Id())) f = dynamic_cast<T*>(copy);
    }
};

/// An asset reference: "path" or {"asset": "path"}.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr bool HasReferences = false;
    static void Read(std::shared_ptr<T>& f, const Json& v, ILoadContext& ctx) {
        if (v.is_null()) {
            f.reset();
            return;
        }
        std::string path;
        if (v.is_string()) path = v.get<std::string>();
        else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) path = v["asset"].get<std::string>();
        else {
            ctx.Error("expected an asset path");
            return;
        }
        auto asset = ctx.LoadAsset(path);
        if (!asset) return;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) {
            ctx.Error("asset \"" + path + "\" is not of the field's type");
            return;
        }
        f = std::move(typed);
    }
};

template <class F>
struct FieldTraits<std::vector<F>> {
    static constexpr bool HasReferences = FieldTraits<F>::HasReferences;
    static void Read(std::vector<F>& f, const Json& v, ILoadContext& ctx) {
        if (!v.is_array()) {
            ctx.Error("expected a list");
            return;
        }
        f.clear();
        f.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            FieldTraits<F>::Read(f[i], v[i], ctx);
        }
    }
    static void Remap(std::vector<F>& f, const ObjectRemap& r) {
        if constexpr (FieldTraits<F>::HasReferences)
            for (auto& e : f) FieldTraits<F>::Remap(e, r);
    }
};

template <class F>
struct FieldTraits<std::optional<F>> {
    static constexpr bool HasReferences = FieldTraits<F>::HasReferences;
    static void Read(std::optional<F>& f, const Json& v, ILoadContext& ctx) {
        if (v.is_null()) {
            f.reset();
            return;
        }
        F value{};
        FieldTraits<F>::Read(value, v, ctx);
        f = std::move(value);
    }
    static void Remap(std::optional<F>& f, const ObjectRemap& r) {
        if constexpr (FieldTraits<F>::HasReferences)
            if (f) FieldTraits<F>::Remap(*f, r);
    }
};

/// A plain record with its own static Reflect: written as a JSON object of its fields.
template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_class_v<F> && Detail::HasReflect<F>::value && !std::is_base_of_v<Object, F>>> {
    static constexpr bool HasReferences = true;
    static void Read(F& f, const Json& v, ILoadContext& ctx) {
        if (!v.is_object()) {
            ctx.Error("expected an object");
            return;
        }
        static const std::vector<FieldInfo> fields = ReflectFields<F>();
        ReadFields(fields, &f, v, ctx, typeid(F).name());
    }
    static void Remap(F& f, const ObjectRemap& r) {
        static const std::vector<FieldInfo> fields = ReflectFields<F>();
        for (auto& field : fields)
            if (field.Remap) field.Remap(&f, r);
    }
};

} // namespace Engine
