/*
 * Selects the reader of a field at compile time from its C++ type. Read turns one JSON value into
 * the field or reports a mismatch through the load context; a number, text or flag then keeps the
 * value it had. Lists, optionals and records hand their contents on to the traits of the inner
 * types, so these kinds can nest. HasReferences tells whether a copied object needs Remap, which
 * follows the same nesting down to the handles and points them at the copies.
 */
#pragma once
// How each kind of designer-set field is read from JSON and remapped after a copy: the FieldTraits
// of engine/scene/Reflection.h for numbers, texts, vectors, colours, enumerations, references,
// asset references, lists, optionals and plain records. Include it in the .cpp that defines a
// type's Reflect, never in a header.
#include "engine/scene/Reflection.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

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
            // JSON numbers written with a fraction or exponent are stored as floating point, so
            // 2.0 is refused here although its value is whole.
            if (!v.is_number_integer()) {
                ctx.Error("expected a whole number");
                return;
            }
            // A value the field cannot hold would wrap around; say so instead.
            const bool fits =
                v.is_number_unsigned()
                    ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<F>::max())
                    : v.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<F>::lowest()) &&
                          (std::is_unsigned_v<F> ||
                           v.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<F>::max()));
            // The parser stores non-negative integers as unsigned and negative ones as signed,
            // hence the two comparisons. For a uint8_t field, 300 fails 300 <= 255 in the first,
            // and -1 fails -1 >= 0 in the second.
            if (!fits) {
                ctx.Error("number " + v.dump() + " is out of range");
                return;
            }
        } else {
            // The check is made after narrowing to the field's type: 1e39 is a finite double but
            // becomes infinity as a float, so a float field refuses it while a double field takes
            // it.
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

// Callers pass the address of x and the number of components, so the components of the vector
// types must stay adjacent and in order.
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
        // The angles need a local of their own because the field stores a quaternion, not the
        // three numbers that were written.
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
        // Names must match exactly, including case. A text given for an enumeration without a name
        // table skips this block and gets the general error at the end.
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
        // Equal flags mean that neither form was given or both were, and either is refused. Past
        // this point v is known to be an object, which the key loop below relies on.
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
            // The name is checked while reading, so a misspelt type is reported as such and not as
            // a target that failed to match.
            if (!it->is_string() || !TypeRegistry::Find(it->get<std::string>())) {
                ctx.Error("\"type\" of a reference must name a registered component type");
                return;
            }
            type = it->get<std::string>();
        }
        // Holds its own copy of the type name, so it does not depend on this call's locals.
        // Without a type, whatever casts to T is accepted; with one, the object must also be
        // registered under exactly that name.
        auto accepts = [type](Object* o) { return dynamic_cast<T*>(o) && (type.empty() || IsRegisteredAs(*o, type)); };
        if (byRef) {
            // The callback writes through a reference to the field, so the field must stay at its
            // address for as long as the callback can run. It returns false, leaving the field
            // alone, when the object is not acceptable.
            ctx.ResolveReference(v["ref"].get<std::string>(), typeid(T), [&f, accepts](Object* o) {
                if (!accepts(o)) return false;
                f = dynamic_cast<T*>(o);
                return true;
            });
            return;
        }
        const std::string path = v["template"].get<std::string>();
        GameObject* root = ctx.LoadTemplate(path);
        // No template means no target: the field keeps its value and no further error is added
        // here.
        if (!root) return;
        Object* target = ctx.ComponentOf(root, typeid(T), accepts);
        if (!target) {
            ctx.Error("template \"" + path + "\" has no object of the field's type");
            return;
        }
        f = dynamic_cast<T*>(target);
    }
    static void Remap(Handle<T>& f, const ObjectRemap& r) {
        // The handle changes only when the map has a copy for its id. A reference to something
        // that was not copied along keeps its target.
        if (Object* copy = r.Map(f.Id())) f = dynamic_cast<T*>(copy);
    }
};

/// An asset reference: "path" or {"asset": "path"}.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    // Assets are shared and not copied with the object, so a copy keeps the same pointer and has
    // nothing to remap.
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
        // The asset is loaded by path alone, so its type is known only now. One of another type is
        // reported and the field keeps its earlier asset.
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
        // Clearing first makes resize create fresh elements. If a default list of three were only
        // resized to two, both elements would start from their old values, which would show
        // through wherever the JSON leaves something out. Sizing once, before the loop, also keeps
        // element addresses fixed while reference callbacks hold them.
        f.clear();
        f.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Lives for one element, so an error in the third is reported under "[2]".
            FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            FieldTraits<F>::Read(f[i], v[i], ctx);
        }
    }
    static void Remap(std::vector<F>& f, const ObjectRemap& r) {
        // Traits without references define no Remap, so for a list of numbers this call must be
        // left out at compile time.
        if constexpr (FieldTraits<F>::HasReferences)
            for (auto& e : f) FieldTraits<F>::Remap(e, r);
    }
};

template <class F>
struct FieldTraits<std::optional<F>> {
    static constexpr bool HasReferences = FieldTraits<F>::HasReferences;
    static void Read(std::optional<F>& f, const Json& v, ILoadContext& ctx) {
        // Null is taken here and never reaches the inner reader, so an optional reference given
        // null becomes empty instead of holding an empty handle.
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

/// A plain record with its own static Reflect: written as a JSON object of its fields. A record with a
/// static Check has it run on its values once they are read (errors name the record's field).
template <class F>
struct FieldTraits<
    F, std::enable_if_t<std::is_class_v<F> && Detail::HasReflect<F>::value && !std::is_base_of_v<Object, F>>> {
    // True for every record without looking at its fields; those that need no remapping are passed
    // over one by one in Remap.
    static constexpr bool HasReferences = true;
    static void Read(F& f, const Json& v, ILoadContext& ctx) {
        if (!v.is_object()) {
            ctx.Error("expected an object");
            return;
        }
        // Built at the first read of this record type and reused afterwards, so the field list
        // must not depend on a particular instance.
        static const std::vector<FieldInfo> fields = ReflectFields<F>();
        ReadFields(fields, &f, v, ctx, typeid(F).name());
        // Runs whether or not a field reported an error, so Check can meet fields that still hold
        // their earlier values.
        if constexpr (Detail::HasCheck<F>::value) F::Check(f, ctx);
    }
    static void Remap(F& f, const ObjectRemap& r) {
        static const std::vector<FieldInfo> fields = ReflectFields<F>();
        for (auto& field : fields)
            if (field.Remap) field.Remap(&f, r);
    }
};

} // namespace Engine
