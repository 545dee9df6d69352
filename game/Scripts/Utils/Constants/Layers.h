#pragma once
// The physics layers and layer masks the game refers to, looked up by name through the engine's
// layer table on first use and kept afterwards.
#include "engine/scene/Layers.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Utils::Constants {

struct Layers {
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* CHARACTER = "Character";
    static constexpr const char* RAGDOLL = "Ragdoll";
    static constexpr const char* WEAPON = "Weapons";
    static constexpr const char* OBJECTS = "Objects";
    static constexpr const char* ENVIRONMENT = "Environment";
    static constexpr const char* HEADS = "Heads";
    static constexpr const char* RAYCASTONLY = "OnlyRaycast";

    /// A layer name and its index, looked up the first time it is asked.
    class Layer {
    public:
        explicit Layer(std::string name) : _name(std::move(name)) {}
        const std::string& Name() const { return _name; }
        /// The layer's index (-1 when the table has no such layer); only the first call asks `table`.
        int Index(const Engine::LayerTable& table = Engine::LayerTable::Main());

    private:
        std::string _name;
        std::optional<int> _index;
    };

    static int DefaultLayer();
    static int CharacterLayer();
    static int RagdollLayer();
    static int WeaponLayer();
    static int RayCastOnlyLayer();
    static int EnvironmentLayer();
    static int HeadsLayer();

    /// Whether bit `layer` of `mask` is set, the layer number taken modulo 32 (so 33 tests bit 1).
    static bool ContainsLayer(int mask, int layer);
};

struct LayerMasks {
    /// Layer names and the mask built from them the first time it is asked; names the table does not
    /// define contribute no bit.
    class Mask {
    public:
        explicit Mask(std::vector<std::string> layerNames) : _layerNames(std::move(layerNames)) {}
        const std::vector<std::string>& LayerNames() const { return _layerNames; }
        /// The mask value; only the first call asks `table`.
        int Value(const Engine::LayerTable& table = Engine::LayerTable::Main());

    private:
        std::vector<std::string> _layerNames;
        std::optional<int> _value;
    };

    /// Weapons, Ragdoll, Objects, Environment, Heads, OnlyRaycast.
    static int HitObjectMask();
    /// Objects, Ragdoll, Weapons, Environment, Heads, OnlyRaycast.
    static int InteractionMask();
    /// Environment, Objects, Heads.
    static int WalkableMask();
    /// Ragdoll, Objects, Heads, OnlyRaycast.
    static int RagdollObject();
    static int Environment();
    /// Ragdoll, Heads.
    static int OrganicLayers();
    /// Character.
    static int Shooters();
    static int Heads();
    /// Ragdoll, Heads, Environment, Objects.
    static int C4Layers();
    /// Ragdoll, Heads, Character, Objects.
    static int LaserMineLayers();

    /// Labelled masks for editing aids: HitObjectMask, WalkableMask, InteractionMask, Environment,
    /// RagdollObject, Shooters, Heads.
    static std::vector<std::pair<std::string, int>> GetLayersMasks();
};

} // namespace Utils::Constants
