#pragma once
// Materials: a built-in shader plus named float, colour and texture properties. Materials are shared
// assets; a renderer that needs its own values uses a property block, or a copy made by Instantiate.
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine::Render {

/// The renderer's built-in shaders.
enum class ShaderKind {
    Lit,         ///< Blinn-Phong with the directional light, ambient and shadows; opaque
    Unlit,       ///< flat colour times texture; opaque
    Transparent, ///< lit, alpha-blended, drawn back to front
    OutlineMask, ///< writes the outlined object's stencil mark only
    OutlineFill, ///< the outline colour around (or over) the stencil mark, grown along smoothed normals
    Particle,    ///< camera-facing billboards, alpha or additive
    Line,        ///< flat-coloured line strips
};

/// Render queues: lower draws first. Opaque work ends below TRANSPARENT.
struct RenderQueue {
    static constexpr int OPAQUE = 2000;
    static constexpr int TRANSPARENT = 3000;
    static constexpr int OUTLINE_MASK = 3100;
    static constexpr int OUTLINE_FILL = 3110;
};

/// A table of named values as written in content: {"_Color": [1, 0, 0], ...}.
template <class F>
struct PropertyTable {
    std::map<std::string, F> Values;
};

/// Content form ("Material" asset): {"shader": "Lit", "renderQueue": 2000 (optional), "floats": {name: value},
/// "colors": {name: [r, g, b, a]}, "textures": {name: texture name}}.
class Material final : public Asset {
public:
    Material() = default;
    /// A material of `shader` with no properties.
    explicit Material(ShaderKind shader, std::string name = {});

    static void Reflect(TypeBuilder<Material>& t);
    /// Resolves the shader name and indexes the properties by id; throws on an unknown shader.
    void OnLoaded() override;

    /// A new material with this one's shader and values, named after it + " (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);
    /// The last part of the content path ("Materials/OutlineMask" -> "OutlineMask").
    std::string BaseName() const;

    ShaderKind Shader() const { return _shader; }
    const std::string& ShaderName() const { return _shaderName; }
    /// The queue it draws in: the content's value, else the shader's default.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue);
    /// Drawn in the blended passes (after every opaque object).
    bool IsTransparent() const { return GetRenderQueue() >= RenderQueue::TRANSPARENT; }

    bool HasFloat(int id) const { return _floats.count(id) != 0; }
    /// The value, or `fallback` when the material has none.
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value);

    bool HasColor(int id) const { return _colors.count(id) != 0; }
    Color GetColor(int id, const Color& fallback = {}) const;
    Color GetColor(const std::string& name, const Color& fallback = {}) const;
    void SetColor(int id, const Color& value);
    void SetColor(const std::string& name, const Color& value);

    bool HasTexture(int id) const { return _textures.count(id) != 0; }
    /// The texture's name, or an empty text.
    std::string GetTexture(int id) const;
    void SetTexture(int id, std::string textureName);
    void SetTexture(const std::string& name, std::string textureName);

    const std::unordered_map<int, float>& Floats() const { return _floats; }
    const std::unordered_map<int, Color>& Colors() const { return _colors; }
    const std::unordered_map<int, std::string>& Textures() const { return _textures; }

    /// Moves on every change of a value.
    std::uint64_t Version() const { return _version; }

    /// The shader named `name`, or false when there is none.
    static bool ParseShader(const std::string& name, ShaderKind& out);
    static const char* ToString(ShaderKind shader);

private:
    std::string _shaderName = "Lit";
    ShaderKind _shader = ShaderKind::Lit;
    int _renderQueue = -1;
    PropertyTable<float> _floatTable;
    PropertyTable<Color> _colorTable;
    PropertyTable<std::string> _textureTable;
    std::unordered_map<int, float> _floats;
    std::unordered_map<int, Color> _colors;
    std::unordered_map<int, std::string> _textures;
    std::uint64_t _version = 1;
};

} // namespace Engine::Render
