#pragma once
// The physics layers: 32 named slots and the matrix of which layer pairs collide, read from
// content/config/Layers.json:
//   {"layers": {"Default": 0, "Character": 8, ...},
//    "ignoreCollisions": [["Character", "Ragdoll"], ["OnlyRaycast", "*"]]}
// Every pair collides except those listed; "*" stands for every layer. The content loader reads the
// file and fills the game's table; the scene only holds it.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class LayerTable {
public:
    static constexpr int LAYER_COUNT = 32;

    /// The built-in layers only ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5),
    /// every pair colliding.
    LayerTable();

    /// Replaces the table with a Layers.json document. On any error, appends texts naming `file` and
    /// leaves the table unchanged.
    bool Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& errors);

    /// The index of a named layer, or -1 when no layer has that name. Counts as one lookup.
    int NameToLayer(const std::string& name) const;
    /// The name of a layer, or "" for an unnamed or out-of-range index.
    std::string LayerToName(int layer) const;
    /// The mask with the bit of every named layer set; unknown names add no bit. One lookup per name.
    int GetMask(const std::vector<std::string>& names) const;
    /// Whether colliders of these two layers touch; false for an out-of-range layer.
    bool ShouldCollide(int a, int b) const;
    void SetCollision(int a, int b, bool collide);
    /// The layers that `layer` collides with, as a mask.
    std::uint32_t CollisionMask(int layer) const;

    /// Name lookups made through NameToLayer and GetMask since construction or the last reset.
    std::uint64_t LookupCount() const { return _lookups; }
    void ResetLookupCount() { _lookups = 0; }

    /// The game's table: made by the main source on first use (the content loader installs one that
    /// reads the content root's config/Layers.json, and reloads the table whenever the root changes);
    /// the built-in layers when no source is installed.
    static LayerTable& Main();
    /// Installs the maker of the game's table for its first use.
    static void SetMainSource(LayerTable (*source)());

private:
    int Find(const std::string& name) const;

    std::array<std::string, LAYER_COUNT> _names;
    std::array<std::uint32_t, LAYER_COUNT> _collides;
    mutable std::uint64_t _lookups = 0;
};

} // namespace Engine
