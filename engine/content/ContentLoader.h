#pragma once
// The game's content: templates, configuration assets and scenes read from JSON files under one
// content root. Paths are relative to the root, "/"-separated and without ".json"
// ("templates/props/Crate"). Every error names the file, the object path and the field; it is logged
// and kept in LastErrors(). A broken file yields nothing: nullptr for a template or asset; in a scene,
// a root object with an error is left out, and an error outside the objects leaves the scene empty.
//
// Object node: {"name": "Crate", "layer": "Objects" or 9, "tag": "...", "active": true,
//   "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees), "scale": [x, y, z],
//   "components": [{"type": "RegisteredName", "enabled": true, "fields": {...}}], "children": [nodes]}
//   (only "name" is required).
// Template file: one object node. Scene file (scenes/<Name>): {"name": "Name", "objects": [nodes]}.
// Asset file: {"type": "RegisteredAssetName", "fields": {...}}. Build list: scenes/Build.json,
// {"scenes": ["Launch", ...]}.
// References in fields: {"ref": "A/B"} by object names from the file's root (in a template from the
// template root, "" or "." being the root itself; in a scene the first name is a root object's);
// {"template": "templates/x"} a template root or its component; either may add "type": "RegisteredName"
// to pick the component of exactly that type. Assets: "path" or {"asset": "path"}.
// Ranges: numbers must fit their field (no wrap-around, no infinity); a node's world position lies
// within WORLD_BOUND of the origin; objects nest at most SceneManager::MAX_HIERARCHY_DEPTH levels; types
// add their own checks (TypeInfo::ValueChecks), such as a dynamic body's mass above 0.
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {
class LayerTable;
class Scene;
} // namespace Engine

namespace Engine::Content {

class ContentCache;

class ContentLoader {
public:
    /// Metres from the origin, per coordinate, that a content position may lie: beyond it float
    /// precision falls under a millimetre and the physics broadphase degrades.
    static constexpr float WORLD_BOUND = 10000;
    /// The template holding the project's root scope, which the game makes before the first scene.
    static constexpr const char* PROJECT_SCOPE_TEMPLATE = "templates/ProjectScope";

    /// The content root when none was set: $CONTENT_DIR, else "content" in the working directory.
    static std::string DefaultRoot();
    /// Switches the content root: forgets what was cached and reloads the layer table.
    static void SetRoot(std::string dir);
    static const std::string& Root();

    /// The root of a template, built once (as template objects, never called back) and shared.
    static GameObject* LoadTemplate(const std::string& path);
    /// A configuration asset, loaded once per path and shared.
    static std::shared_ptr<Asset> LoadAsset(const std::string& path);
    /// A configuration asset of type T; a file of another type is an error.
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path) {
        auto asset = LoadAsset(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) ReportWrongAssetType(path, typeid(T));
        return typed;
    }
    /// Fills `scene` with the objects of scenes/<scene name>, resolves every reference, then gives each
    /// root its creation calls in file order. Returns the errors.
    static std::vector<std::string> LoadScene(Scene& scene);
    /// Makes the scene manager's build list scenes/Build.json and its scenes load through LoadScene.
    static void InstallSceneSource();

    /// The errors of the last load call.
    static const std::vector<std::string>& LastErrors();
    /// Forgets cached templates and assets; the next load reads the files again.
    static void ClearCache();
    /// The layer table of the root's config/Layers.json (the built-in layers when it is missing).
    static LayerTable ReadLayers();
    /// Reads a Layers.json file (duplicate keys and syntax errors included) into `table` as
    /// LayerTable::Read does; false, with texts naming the file in `errors`, when it is broken.
    static bool ReadLayersFile(const std::string& file, LayerTable& table, std::vector<std::string>& errors);

private:
    static ContentCache& Cache();
    static void ReportWrongAssetType(const std::string& path, const std::type_info& want);
};

} // namespace Engine::Content
