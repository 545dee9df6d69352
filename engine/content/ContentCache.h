#pragma once
// The loaded content of one content root: template roots and assets cached by path, the errors of the
// current load, and the layer names nodes may use. ContentLoader holds the game's; the validator makes
// its own.
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Engine::Content {

class FileLoad;

class ContentCache {
public:
    /// `layers` names the layers nodes may use; nullptr reads the root's own config/Layers.json.
    ContentCache(std::string root, const LayerTable* layers);
    ~ContentCache();
    ContentCache(const ContentCache&) = delete;
    ContentCache& operator=(const ContentCache&) = delete;

    const std::string& Root() const { return _root; }
    /// The file of a content path: root/path.json.
    std::string FileOf(const std::string& path) const;
    const LayerTable& Layers() const { return *_layers; }

    /// The root of a template, built once and cached; nullptr after reporting errors. `referrer` is the
    /// file whose field asks for it (errors about the reference go there).
    GameObject* LoadTemplate(const std::string& path, FileLoad* referrer = nullptr);
    /// A configuration asset, loaded once and shared; nullptr after reporting errors.
    std::shared_ptr<Asset> LoadAsset(const std::string& path, FileLoad* referrer = nullptr);
    /// Builds the objects of scenes/<name> into `scene`, or as template objects when `scene` is nullptr
    /// (nothing is called back). Returns the root objects that loaded without errors, in file order;
    /// the others are not kept. Nothing is awoken.
    std::vector<GameObject*> BuildScene(const std::string& name, Scene* scene);
    /// The scene names of scenes/Build.json (empty after reporting errors).
    std::vector<std::string> ReadBuildList();

    /// Errors reported since the last ClearErrors, in order.
    const std::vector<std::string>& Errors() const { return _errors; }
    /// Starts a new load: forgets the errors and which files failed.
    void ClearErrors();
    void AddError(std::string error);
    /// Whether errors also go to the log (the validator prints them itself).
    void SetLogErrors(bool log) { _logErrors = log; }
    /// Forgets every cached template and asset (the template objects stay until destroyed).
    void Clear();
    /// Destroys every template object this cache built.
    void DestroyTemplates();

private:
    friend class FileLoad;
    struct TemplateEntry {
        Handle<GameObject> Root;
        std::vector<Handle<GameObject>> Templates; // templates it refers to, transitively
    };
    struct AssetEntry {
        std::shared_ptr<Asset> Value;
        std::vector<Handle<GameObject>> Templates;
    };

    /// Reports a reference that closes a loop of files; true when `path` is already being loaded.
    bool ReportCycle(const std::string& path, FileLoad* referrer);
    /// Whether a path stays inside the content root (no absolute paths, no "..").
    bool CheckPath(const std::string& path, const char* what, FileLoad* referrer);
    static bool AllAlive(const std::vector<Handle<GameObject>>& handles);

    std::string _root;
    std::unique_ptr<LayerTable> _ownLayers;
    const LayerTable* _layers;
    std::map<std::string, TemplateEntry> _templates;
    std::map<std::string, AssetEntry> _assets;
    std::set<std::string> _failed;          // files that failed in this load; their errors are already out
    std::vector<std::string> _loading;      // files being loaded, outermost first
    std::vector<Handle<GameObject>> _built; // every template root built, for DestroyTemplates
    std::vector<std::string> _errors;
    bool _logErrors = true;
};

} // namespace Engine::Content
