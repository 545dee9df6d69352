/*
 * Keeps the process-wide registry of reflected types and the helpers that read their fields from
 * JSON. ReadFields matches each key of an object to a field and hands the value to that field's
 * reader. Problems are reported to the load context instead of being thrown, and field scopes tell
 * it which field they belong to.
 */
#include "engine/scene/Reflection.h"

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

#include <map>

namespace Engine {
namespace {

// byName owns the infos and byType only points into them, so an entry replaced in the first must
// be updated in the second.
struct RegistryState {
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

RegistryState& Types() {
    static RegistryState s;
    return s;
}

} // namespace

const FieldInfo* TypeInfo::FindField(const std::string& name) const {
    for (auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto& s = Types();
    auto type = info.Type;
    auto name = info.Name;
    auto& slot = s.byName[name];
    if (slot && slot->Type != type) throw std::logic_error("type name registered twice: " + name);
    // Registering the same type under the same name again frees the earlier TypeInfo, so pointers
    // got from Find before that no longer hold.
    slot = std::make_unique<TypeInfo>(std::move(info));
    s.byType[type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& s = Types();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) { return FindMutable(type); }

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto& s = Types();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

// typeid gives the object's dynamic type, so a component whose own class is not registered yields
// null even if its base class is.
const TypeInfo* TypeRegistry::Of(const Component& component) { return Find(std::type_index(typeid(component))); }

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Types().byName) out.push_back(t.get());
    return out;
}

void ReadFields(const std::vector<FieldInfo>& fields, void* self, const Json& object, ILoadContext& ctx,
                const std::string& typeName) {
    // Walks the document's keys, not the fields, so a field the document omits keeps its value.
    // `object` must be a JSON object, as key() throws on array elements.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FieldInfo* field = nullptr;
        for (auto& f : fields)
            if (f.Name == it.key()) {
                field = &f;
                break;
            }
        // Opened before the unknown-field test so that this error, too, is reported under the key.
        FieldScope scope(ctx, it.key());
        if (!field) {
            ctx.Error("unknown field of " + typeName);
            continue;
        }
        field->Read(self, it.value(), ctx);
    }
}

// Push and pop are tied to the scope's lifetime, so early exits such as the `continue` in
// ReadFields keep them paired.
FieldScope::FieldScope(ILoadContext& ctx, const std::string& field) : _ctx(ctx) { ctx.PushField(field); }
FieldScope::~FieldScope() { _ctx.PopField(); }

void FieldError(ILoadContext& ctx, const std::string& field, const std::string& message) {
    FieldScope scope(ctx, field);
    ctx.Error(message);
}

void FieldFlaw(ILoadContext& ctx, const std::string& field, const std::string& message) {
    FieldScope scope(ctx, field);
    ctx.Flaw(message);
}

bool CheckPositive(ILoadContext& ctx, const std::string& field, float value) {
    // 0, negative numbers, NaN and infinity are all refused.
    if (std::isfinite(value) && value > 0) return true;
    FieldError(ctx, field, "must be above 0 (is " + std::to_string(value) + ")");
    return false;
}

bool CheckCount(ILoadContext& ctx, const std::string& field, long long value, long long low, long long high) {
    // Both bounds are allowed: with 1 and 8, 8 passes and 9 is reported as "9 is outside 1-8".
    if (value >= low && value <= high) return true;
    FieldError(ctx, field, std::to_string(value) + " is outside " + std::to_string(low) + "-" + std::to_string(high));
    return false;
}

void ReadFloats(float* out, int n, const Json& v, ILoadContext& ctx) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        ctx.Error("expected a list of " + std::to_string(n) + " numbers");
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (!v[static_cast<std::size_t>(i)].is_number()) {
            ctx.Error("expected a list of " + std::to_string(n) + " numbers");
            return;
        }
        const float value = v[static_cast<std::size_t>(i)].get<float>();
        // A JSON number may be too large for a float, such as 1e39; the message prints it as the
        // document has it.
        if (!std::isfinite(value)) {
            ctx.Error("number " + v[static_cast<std::size_t>(i)].dump() + " is out of range");
            return;
        }
        out[i] = value;
    }
}

void FieldTraits<Color>::Read(Color& f, const Json& v, ILoadContext& ctx) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        ctx.Error("expected a colour [r, g, b] or [r, g, b, a]");
        return;
    }
    // Alpha stays 1 when only three numbers are given. Filling a local array first leaves `f`
    // untouched if a later element is not a number.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            ctx.Error("expected a colour [r, g, b] or [r, g, b, a]");
            return;
        }
        c[i] = v[i].get<float>();
    }
    f = Color{c[0], c[1], c[2], c[3]};
}

} // namespace Engine
