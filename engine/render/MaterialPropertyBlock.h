#pragma once
// Per-renderer overrides of material values, so one shared material can show per-object values
// (a dissolve amount, a tint) without copying the asset.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace Engine::Render {

class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetFloat(const std::string& name, float value);
    void SetColor(int id, const Color& value) { _colors[id] = value; }
    void SetColor(const std::string& name, const Color& value);
    /// The override of `id`, when the block has one.
    std::optional<float> GetFloat(int id) const;
    std::optional<Color> GetColor(int id) const;
    /// Removes one override; the material's value shows again.
    void Remove(int id);
    void Clear();
    bool IsEmpty() const { return _floats.empty() && _colors.empty(); }

    const std::unordered_map<int, float>& Floats() const { return _floats; }
    const std::unordered_map<int, Color>& Colors() const { return _colors; }

private:
    std::unordered_map<int, float> _floats;
    std::unordered_map<int, Color> _colors;
};

} // namespace Engine::Render
