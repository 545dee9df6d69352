/*
 * Keeps float and colour overrides in two maps by property id; the name setters resolve the id
 * first, so both forms reach the same entry.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/ShaderProperty.h"

namespace Engine::Render {

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) {
    SetFloat(ShaderProperty::PropertyToId(name), value);
}

void MaterialPropertyBlock::SetColor(const std::string& name, const Color& value) {
    SetColor(ShaderProperty::PropertyToId(name), value);
}

std::optional<float> MaterialPropertyBlock::GetFloat(int id) const {
    auto it = _floats.find(id);
    // Nullopt tells a missing override from a stored 0.
    if (it == _floats.end()) return std::nullopt;
    return it->second;
}

std::optional<Color> MaterialPropertyBlock::GetColor(int id) const {
    auto it = _colors.find(id);
    if (it == _colors.end()) return std::nullopt;
    return it->second;
}

void MaterialPropertyBlock::Remove(int id) {
    // One id can sit in both maps; erasing an absent key does nothing.
    _floats.erase(id);
    _colors.erase(id);
}

void MaterialPropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
}

} // namespace Engine::Render
