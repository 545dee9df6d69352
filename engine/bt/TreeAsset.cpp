/*
 * Reads the variable declarations and node tree of a behaviour-tree asset and passes the
 * declarations on to variable lists. Reflect registers the two fields, and the FieldTraits
 * specialisations below read them: declarations are checked entry by entry, while the node JSON is
 * only copied for a later build. A bad declaration is both reported to the load context and
 * recorded in Faulty, which makes Valid() false.
 */
#include "engine/bt/TreeAsset.h"

#include "engine/scene/FieldTraits.h"

#include <cmath>
#include <limits>
#include <set>

namespace Engine::Bt {

bool ReadLiteral(const VariableType& type, const Json& v, std::any& out, std::string& error) {
    if (type.IsObject || type.Type == typeid(void)) {
        if (v.is_null()) return true;
        error = "a " + type.Name + " takes null only";
        return false;
    }
    const std::type_index t = type.Type;
    if (t == typeid(bool) && v.is_boolean()) out = v.get<bool>();
    else if (t == typeid(int) && v.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so they are compared as unsigned.
        // Read as signed, 18446744073709551615 would turn into -1 and pass the range test.
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                              : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            error = "number " + v.dump() + " is out of range";
            return false;
        }
        out = v.get<int>();
    } else if (t == typeid(float) && v.is_number()) {
        // JSON numbers are held as doubles, so 1e39 is a finite number there but infinity as a
        // float; the test has to follow the conversion.
        const float f = v.get<float>();
        if (!std::isfinite(f)) {
            error = "number " + v.dump() + " is out of range";
            return false;
        }
        out = f;
    } else if (t == typeid(std::string) && v.is_string()) out = v.get<std::string>();
    else if (t == typeid(Vector3) && v.is_array() && v.size() == 3 &&
             std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
        Vector3 r(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z)) {
            error = "vector " + v.dump() + " is out of range";
            return false;
        }
        out = r;
    } else {
        error = "expected a " + type.Name + " value, not " + v.dump();
        return false;
    }
    return true;
}

// The pointer leads into the declaration list and holds only as long as that list is unchanged.
const VariableDeclaration* TreeAsset::FindVariable(std::string_view name) const {
    for (auto& d : _variables.Items)
        if (d.Name == name) return &d;
    return nullptr;
}

void TreeAsset::DeclareVariables(VariableList& list) const {
    for (auto& d : _variables.Items) {
        Variable& var = list.Declare(d.Name, d.Type->Name);
        // A variable of another type than declared keeps its value, as the initial value would not
        // match it. Without an initial value nothing is set.
        if (d.Initial.has_value() && var.TypeName() == d.Type->Name) var.SetAny(d.Initial);
    }
}

} // namespace Engine::Bt

namespace Engine {

template <>
struct FieldTraits<Bt::TreeAsset::Declarations> {
    static constexpr bool HasReferences = false;
    // Reports and marks in one step. A fault sent to ctx.Flaw alone would be reported but leave
    // the asset valid.
    static void Flaw(Bt::TreeAsset::Declarations& f, ILoadContext& ctx, const std::string& message) {
        f.Faulty = true;
        ctx.Flaw(message);
    }
    // A faulty entry is left out and reading goes on with the next one, so a single load reports
    // the faults of the whole list.
    static void Read(Bt::TreeAsset::Declarations& f, const Json& v, ILoadContext& ctx) {
        if (!v.is_array()) {
            Flaw(f, ctx, "expected a list of variable declarations");
            return;
        }
        std::set<std::string> names;
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldScope item(ctx, "[" + std::to_string(i) + "]");
            const Json& d = v[i];
            if (!d.is_object() || !d.contains("name") || !d["name"].is_string() || !d.contains("type") ||
                !d["type"].is_string()) {
                Flaw(f, ctx, "expected {\"name\": text, \"type\": text, \"value\": initial}");
                continue;
            }
            // Unknown keys and bad values only clear `ok`, so the remaining checks of the entry
            // still run before it is dropped.
            bool ok = true;
            for (auto it = d.begin(); it != d.end(); ++it)
                if (it.key() != "name" && it.key() != "type" && it.key() != "value") {
                    Flaw(f, ctx, "unknown key \"" + it.key() + "\" of a variable declaration");
                    ok = false;
                }
            Bt::VariableDeclaration decl;
            decl.Name = d["name"].get<std::string>();
            // The name is recorded before the type is looked at, so a repeated name is reported
            // even if the first entry was dropped for its type. An empty name is never recorded
            // and gets its own message.
            if (decl.Name.empty() || !names.insert(decl.Name).second) {
                FieldScope name(ctx, "name");
                Flaw(f, ctx,
                     decl.Name.empty() ? "a variable needs a name"
                                       : "variable \"" + decl.Name + "\" is declared twice");
                continue;
            }
            decl.Type = Bt::FindVariableType(d["type"].get<std::string>());
            if (!decl.Type) {
                FieldScope type(ctx, "type");
                Flaw(f, ctx, "unknown variable type \"" + d["type"].get<std::string>() + "\"");
                continue;
            }
            // Leaving "value" out keeps Initial empty, as null does for an object type. For an int
            // or another value type, null is a fault.
            if (d.contains("value")) {
                FieldScope value(ctx, "value");
                std::string error;
                if (!Bt::ReadLiteral(*decl.Type, d["value"], decl.Initial, error)) {
                    Flaw(f, ctx, error);
                    ok = false;
                }
            }
            if (ok) f.Items.push_back(std::move(decl));
        }
    }
};

template <>
struct FieldTraits<Bt::TreeAsset::RootNode> {
    static constexpr bool HasReferences = false;
    static void Read(Bt::TreeAsset::RootNode& f, const Json& v, ILoadContext& ctx) {
        // Copies the JSON unchecked, so it does not depend on the source document. A literal null
        // still yields a non-null Root(), and the builder then reports it as a malformed node.
        f.Value = std::make_shared<Json>(v);
    }
};

} // namespace Engine

void Engine::Bt::TreeAsset::Reflect(TypeBuilder<TreeAsset>& t) {
    t.Field("variables", &TreeAsset::_variables).Field("root", &TreeAsset::_root);
}
