/*
 * Resolves layer names to indices and masks lazily: each accessor holds a function-local static
 * that is built on its first call and keeps the number it looked up. The layer table must
 * therefore have its layers defined by that first call, as later changes to it are not seen.
 */
#include "Scripts/Utils/Constants/Layers.h"

#include <cstdint>

namespace Utils::Constants {

int Layers::Layer::Index(const Engine::LayerTable& table) {
    // The optional marks the state before the lookup, so an index of 0 or the -1 of an unknown
    // name is kept like any other answer.
    if (!_index) _index = table.NameToLayer(_name);
    return *_index;
}

int Layers::DefaultLayer() {
    static Layer layer(DEFAULT);
    return layer.Index();
}

int Layers::CharacterLayer() {
    static Layer layer(CHARACTER);
    return layer.Index();
}

int Layers::RagdollLayer() {
    static Layer layer(RAGDOLL);
    return layer.Index();
}

int Layers::WeaponLayer() {
    static Layer layer(WEAPON);
    return layer.Index();
}

int Layers::RayCastOnlyLayer() {
    static Layer layer(RAYCASTONLY);
    return layer.Index();
}

int Layers::EnvironmentLayer() {
    static Layer layer(ENVIRONMENT);
    return layer.Index();
}

int Layers::HeadsLayer() {
    static Layer layer(HEADS);
    return layer.Index();
}

bool Layers::ContainsLayer(int mask, int layer) {
    // Adding 32 before the second modulo keeps negative numbers in range: -1 becomes 31, where a
    // plain modulo would leave -1, an invalid shift count.
    const int bit = ((layer % 32) + 32) % 32;
    return ((static_cast<std::uint32_t>(mask) >> bit) & 1u) != 0;
}

int LayerMasks::Mask::Value(const Engine::LayerTable& table) {
    // A mask of 0 is kept as well and is not looked up again.
    if (!_value) _value = table.GetMask(_layerNames);
    return *_value;
}

int LayerMasks::HitObjectMask() {
    static Mask mask(
        {Layers::WEAPON, Layers::RAGDOLL, Layers::OBJECTS, Layers::ENVIRONMENT, Layers::HEADS, Layers::RAYCASTONLY});
    return mask.Value();
}

int LayerMasks::InteractionMask() {
    // The same six names as in HitObjectMask; their order does not affect the bits, so the two
    // masks are equal.
    static Mask mask(
        {Layers::OBJECTS, Layers::RAGDOLL, Layers::WEAPON, Layers::ENVIRONMENT, Layers::HEADS, Layers::RAYCASTONLY});
    return mask.Value();
}

int LayerMasks::WalkableMask() {
    static Mask mask({Layers::ENVIRONMENT, Layers::OBJECTS, Layers::HEADS});
    return mask.Value();
}

int LayerMasks::RagdollObject() {
    static Mask mask({Layers::RAGDOLL, Layers::OBJECTS, Layers::HEADS, Layers::RAYCASTONLY});
    return mask.Value();
}

int LayerMasks::Environment() {
    static Mask mask({Layers::ENVIRONMENT});
    return mask.Value();
}

int LayerMasks::OrganicLayers() {
    static Mask mask({Layers::RAGDOLL, Layers::HEADS});
    return mask.Value();
}

int LayerMasks::Shooters() {
    static Mask mask({Layers::CHARACTER});
    return mask.Value();
}

int LayerMasks::Heads() {
    static Mask mask({Layers::HEADS});
    return mask.Value();
}

int LayerMasks::C4Layers() {
    static Mask mask({Layers::RAGDOLL, Layers::HEADS, Layers::ENVIRONMENT, Layers::OBJECTS});
    return mask.Value();
}

int LayerMasks::LaserMineLayers() {
    // Takes Character where C4Layers takes Environment.
    static Mask mask({Layers::RAGDOLL, Layers::HEADS, Layers::CHARACTER, Layers::OBJECTS});
    return mask.Value();
}

std::vector<std::pair<std::string, int>> LayerMasks::GetLayersMasks() {
    // Lists seven of the ten masks, leaving out OrganicLayers, C4Layers and LaserMineLayers;
    // building the list also resolves those seven.
    return {
        {"HitObjectMask", HitObjectMask()},
        {"WalkableMask", WalkableMask()},
        {"InteractionMask", InteractionMask()},
        {"Environment", Environment()},
        {"RagdollObject", RagdollObject()},
        {"Shooters", Shooters()},
        {"Heads", Heads()},
    };
}

} // namespace Utils::Constants
