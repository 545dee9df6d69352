#pragma once
// The loading of one content file: builds its objects or its asset, tracks the object, component and
// field being read so every error names them, and resolves the file's references once all is built.
#include "engine/content/JsonReader.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class Transform;
} // namespace Engine

namespace Engine::Content {

class ContentCache;

enum class FileKind { Template, Scene, Asset };

class FileLoad final : public ILoadContext {
public:
    FileLoad(ContentCache& cache, std::string path, FileKind kind);
    ~FileLoad() override;

    /// Reads and parses the file, reporting a missing file (at `referrer` when there is one), a syntax
    /// error and duplicate keys. nullopt when there is nothing to build from.
    std::optional<Json> Open(FileLoad* referrer);
    /// Builds a template file; nullptr (and nothing kept) on any error.
    GameObject* BuildTemplate(const Json& doc);
    /// Builds a scene file into `scene` (template objects when nullptr); returns the roots without errors.
    std::vector<GameObject*> BuildScene(const Json& doc, Scene* scene);
    /// Builds an asset file; nullptr on any error.
    std::shared_ptr<Asset> BuildAsset(const Json& doc);

    /// Marks the file as failed because something it needs failed (that error is already reported).
    void MarkFailed();
    /// Reports an error about a reference this file makes, at the current object, component and field.
    void Error(const std::string& message) override;
    /// Reports like Error without failing the file.
    void Flaw(const std::string& message) override;
    /// Template roots this file used, directly or through what it loaded (so caches can tell when they are gone).
    const std::vector<Handle<GameObject>>& UsedTemplates() const { return _usedTemplates; }
    void NoteTemplates(const std::vector<Handle<GameObject>>& templates) {
        _usedTemplates.insert(_usedTemplates.end(), templates.begin(), templates.end());
    }

    // ILoadContext
    void ResolveReference(const std::string& path, const std::type_info& want,
                          std::function<bool(Object*)> set) override;
    GameObject* LoadTemplate(const std::string& path) override;
    std::shared_ptr<Asset> LoadAsset(const std::string& path) override;
    Object* ComponentOf(GameObject* object, const std::type_info& want,
                        const std::function<bool(Object*)>& accepts) override;
    void PushField(const std::string& name) override { _at.Fields.push_back(name); }
    void PopField() override {
        if (!_at.Fields.empty()) _at.Fields.pop_back();
    }
    std::string ContentRoot() const override;

private:
    struct PendingReference {
        std::string Path;
        const std::type_info* Want;
        std::function<bool(Object*)> Set;
        std::string Where; // the location of the referring field, for errors
        int Root;
    };
    /// The object, component and field being read, saved and restored around nested reports.
    struct Location {
        std::vector<std::string> Objects;
        std::string Subject;
        std::vector<std::string> Fields;
        int Root = -1;
    };

    std::string Where() const;
    void ErrorAt(const std::string& where, int root, const std::string& message);
    void ReportDuplicates(const Json& doc, const std::vector<std::vector<std::string>>& duplicates);
    Location LocationOf(const Json& doc, const std::vector<std::string>& pointer) const;

    GameObject* BuildNode(const Json& node, GameObject* parent, int depth);
    void ReadNodeKeys(const Json& node, GameObject& go, int depth);
    void ReadPosition(const Json& value, Transform& transform);
    void RunValueChecks(const TypeInfo& info, const void* self);
    void ReadLayer(const Json& value, GameObject& go);
    void BuildComponent(const Json& entry, std::size_t index, GameObject& go);
    void ResolveReferences();
    GameObject* FindByPath(const std::string& path) const;
    bool Failed() const { return _failed || !_failedRoots.empty(); }
    bool RootFailed(int root) const { return _failed || _failedRoots.count(root) != 0; }

    ContentCache& _cache;
    std::string _path;
    std::string _file;
    FileKind _kind;
    Scene* _scene = nullptr;
    bool _asTemplates = true;
    Location _at;
    std::vector<PendingReference> _pending;
    std::vector<GameObject*> _roots;
    std::set<int> _failedRoots;
    bool _failed = false;
    std::vector<Handle<GameObject>> _usedTemplates;
};

} // namespace Engine::Content
