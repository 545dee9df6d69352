/*
 * Keeps shader property values in maps keyed by integer id. Content is first read into tables
 * keyed by name; OnLoaded then resolves the shader and moves the table values into the id maps.
 * The overloads taking a name turn it into an id and call the id versions, so both reach the same
 * entry. Each setter raises the version, so a caller that remembers an earlier number can tell
 * that something was set.
 */
#include "engine/render/Material.h"

#include "engine/core/Errors.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/FieldTraits.h"

#include <array>
#include <utility>

/// A property table is a JSON object whose keys are property names.
template <class F>
struct Engine::FieldTraits<Engine::Render::PropertyTable<F>> {
    static constexpr bool HasReferences = false;
    // Replaces the table instead of merging into it. A value that is not an object reports an
    // error and leaves the table as it was.
    static void Read(Engine::Render::PropertyTable<F>& f, const Json& v, ILoadContext& ctx) {
        if (!v.is_object()) {
            ctx.Error("expected an object of property names and values");
            return;
        }
        f.Values.clear();
        for (auto it = v.begin(); it != v.end(); ++it) {
            FieldScope scope(ctx, it.key());
            F value{};
            FieldTraits<F>::Read(value, it.value(), ctx);
            f.Values[it.key()] = value;
        }
    }
};

namespace Engine::Render {
namespace {

// ParseShader and ToString both search this table. A new ShaderKind needs a row here, or its name
// is rejected on load and ToString reports it as "Lit".
constexpr std::array<std::pair<const char*, ShaderKind>, 7> SHADERS{{
    {"Lit", ShaderKind::Lit},
    {"Unlit", ShaderKind::Unlit},
    {"Transparent", ShaderKind::Transparent},
    {"OutlineMask", ShaderKind::OutlineMask},
    {"OutlineFill", ShaderKind::OutlineFill},
    {"Particle", ShaderKind::Particle},
    {"Line", ShaderKind::Line},
}};

// The result also decides IsTransparent when content sets no queue: Line gives 3000 and counts as
// transparent, Lit gives 2000 and does not.
int DefaultQueue(ShaderKind shader) {
    switch (shader) {
    case ShaderKind::Transparent:
    case ShaderKind::Particle:
    case ShaderKind::Line: return RenderQueue::TRANSPARENT;
    case ShaderKind::OutlineMask: return RenderQueue::OUTLINE_MASK;
    case ShaderKind::OutlineFill: return RenderQueue::OUTLINE_FILL;
    default: return RenderQueue::OPAQUE;
    }
}

} // namespace

// Sets the name along with the kind, because OnLoaded derives the kind from the name.
Material::Material(ShaderKind shader, std::string name) : _shaderName(ToString(shader)), _shader(shader) {
    SetName(std::move(name));
}

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("shader", &Material::_shaderName)
        .Field("renderQueue", &Material::_renderQueue)
        .Field("floats", &Material::_floatTable)
        .Field("colors", &Material::_colorTable)
        .Field("textures", &Material::_textureTable);
}

void Material::OnLoaded() {
    if (!ParseShader(_shaderName, _shader)) throw ArgumentException("unknown shader \"" + _shaderName + "\"", "shader");
    for (auto& [name, value] : _floatTable.Values) SetFloat(name, value);
    for (auto& [name, value] : _colorTable.Values) SetColor(name, value);
    for (auto& [name, value] : _textureTable.Values) SetTexture(name, value);
    // Emptied once indexed, so these values exist only in the id maps, where the setters change
    // them.
    _floatTable.Values.clear();
    _colorTable.Values.clear();
    _textureTable.Values.clear();
}

// The copy has its own maps, so setting a value on it leaves the source alone; a queue override is
// carried over. "Materials/Wood" becomes "Wood (Instance)".
std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->SetName(source.BaseName() + " (Instance)");
    // Counting restarts here, so versions are comparable only within one material object.
    copy->_version = 1;
    return copy;
}

std::string Material::BaseName() const {
    const std::string& name = Name();
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A negative queue means no override, so SetRenderQueue(-1) goes back to the shader's default.
int Material::GetRenderQueue() const { return _renderQueue >= 0 ? _renderQueue : DefaultQueue(_shader); }

void Material::SetRenderQueue(int queue) {
    _renderQueue = queue;
    ++_version;
}

float Material::GetFloat(int id, float fallback) const {
    // Uses find instead of operator[], which would insert a 0 and make HasFloat true for a value
    // never set.
    auto it = _floats.find(id);
    return it == _floats.end() ? fallback : it->second;
}
float Material::GetFloat(const std::string& name, float fallback) const {
    return GetFloat(ShaderProperty::PropertyToId(name), fallback);
}
void Material::SetFloat(int id, float value) {
    _floats[id] = value;
    // Rises even when the new value equals the old one.
    ++_version;
}
void Material::SetFloat(const std::string& name, float value) { SetFloat(ShaderProperty::PropertyToId(name), value); }

Color Material::GetColor(int id, const Color& fallback) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? fallback : it->second;
}
Color Material::GetColor(const std::string& name, const Color& fallback) const {
    return GetColor(ShaderProperty::PropertyToId(name), fallback);
}
void Material::SetColor(int id, const Color& value) {
    _colors[id] = value;
    ++_version;
}
void Material::SetColor(const std::string& name, const Color& value) {
    SetColor(ShaderProperty::PropertyToId(name), value);
}

std::string Material::GetTexture(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? std::string() : it->second;
}
void Material::SetTexture(int id, std::string textureName) {
    _textures[id] = std::move(textureName);
    ++_version;
}
void Material::SetTexture(const std::string& name, std::string textureName) {
    SetTexture(ShaderProperty::PropertyToId(name), std::move(textureName));
}

// The match is exact, including case; `out` is left untouched when no name fits.
bool Material::ParseShader(const std::string& name, ShaderKind& out) {
    for (auto& [n, kind] : SHADERS)
        if (name == n) {
            out = kind;
            return true;
        }
    return false;
}

const char* Material::ToString(ShaderKind shader) {
    for (auto& [n, kind] : SHADERS)
        if (kind == shader) return n;
    return "Lit";
}

} // namespace Engine::Render
