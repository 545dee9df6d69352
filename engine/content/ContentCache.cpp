/*
 * Loads templates and assets on request and keeps them by path, while scenes and the build list
 * are read anew on each call. A load first looks in the cache, then among the files that already
 * failed, then checks for a cycle, and only then has a FileLoad read and build the file.
 * References inside a file come back here with that file as referrer, which collects the templates
 * it depends on. Those handles later decide whether a cached entry can still be used. Errors
 * gather in one list until ClearErrors.
 */
#include "engine/content/ContentCache.h"

#include "engine/content/FileLoad.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <filesystem>

namespace Engine::Content {
namespace {

const LayerTable& BuiltInLayers() {
    static const LayerTable table;
    return table;
}

} // namespace

ContentCache::ContentCache(std::string root, const LayerTable* layers)
    : _root(std::move(root)), _layers(layers ? layers : &BuiltInLayers()) {}

ContentCache::~ContentCache() = default;

std::string ContentCache::FileOf(const std::string& path) const {
    return (std::filesystem::path(_root) / (path + ".json")).lexically_normal().string();
}

void ContentCache::ClearErrors() {
    _errors.clear();
    // A failed file is not read again until this set is emptied, so a corrected file gets its next
    // chance here or in Clear.
    _failed.clear();
}

void ContentCache::AddError(std::string error) {
    if (_logErrors) Log::Error(error);
    _errors.push_back(std::move(error));
}

void ContentCache::Clear() {
    // The handles in _built stay, so DestroyTemplates can still find roots that the cache no
    // longer lists.
    _templates.clear();
    _assets.clear();
    _failed.clear();
}

void ContentCache::DestroyTemplates() {
    for (auto& handle : _built)
        if (GameObject* root = handle.Get()) SceneManager::DestroyImmediate(root);
    _built.clear();
    Clear();
}

bool ContentCache::AllAlive(const std::vector<Handle<GameObject>>& handles) {
    // An empty list counts as alive, so an entry that uses no templates passes.
    return std::all_of(handles.begin(), handles.end(), [](auto& h) { return h.IsAlive(); });
}

bool ContentCache::CheckPath(const std::string& path, const char* what, FileLoad* referrer) {
    // An empty path is refused as well, and ".." is refused as a whole path part: "a/../b" fails
    // while "a..b" passes.
    bool ok = !path.empty() && path[0] != '/';
    for (auto& part : std::filesystem::path(path)) ok = ok && part != "..";
    if (ok) return true;
    const std::string message = std::string(what) + " path \"" + path + "\" must be relative to the content root";
    if (referrer) referrer->Error(message);
    else AddError(_root + ": " + message);
    return false;
}

bool ContentCache::ReportCycle(const std::string& path, FileLoad* referrer) {
    const auto at = std::find(_loading.begin(), _loading.end(), path);
    if (at == _loading.end()) return false;
    std::string chain;
    // The chain starts at the first occurrence of the path: with a, b and c loading, a request for
    // b reports "b -> c -> b" and leaves out a.
    for (auto it = at; it != _loading.end(); ++it) chain += *it + " -> ";
    chain += path;
    if (referrer) referrer->Error("reference cycle: " + chain);
    else AddError(FileOf(path) + ": reference cycle: " + chain);
    return true;
}

GameObject* ContentCache::LoadTemplate(const std::string& path, FileLoad* referrer) {
    if (!CheckPath(path, "template", referrer)) return nullptr;
    if (auto it = _templates.find(path); it != _templates.end()) {
        // A living root is not enough. If template A refers to B and B was destroyed, A is built
        // again, since its reference to B is dead.
        if (it->second.Root.IsAlive() && AllAlive(it->second.Templates)) {
            if (referrer) {
                referrer->NoteTemplates({it->second.Root});
                referrer->NoteTemplates(it->second.Templates);
            }
            return it->second.Root.Get();
        }
        _templates.erase(it); // destroyed since (a scene reset): build it again
    }
    // Its errors were reported at the first attempt, so later references in the same load get
    // nullptr without repeating them.
    if (_failed.count(path)) return nullptr;
    if (ReportCycle(path, referrer)) return nullptr;

    // Must be in place while the file is built: nested loads find the cycle through this list.
    // Each of them pops its own entry, so the pop below removes this path.
    _loading.push_back(path);
    FileLoad load(*this, path, FileKind::Template);
    GameObject* root = nullptr;
    if (auto doc = load.Open(referrer)) root = load.BuildTemplate(*doc);
    _loading.pop_back();
    if (!root) {
        _failed.insert(path);
        return nullptr;
    }
    TemplateEntry entry{Handle<GameObject>(root), load.UsedTemplates()};
    // Prunes dead handles, so that the list does not grow with each rebuild after a scene reset.
    std::erase_if(_built, [](auto& h) { return !h.IsAlive(); });
    _built.emplace_back(root);
    // Has to come before the move below, which empties the entry. Passing on the root and its own
    // templates makes the referrer's list transitive.
    if (referrer) {
        referrer->NoteTemplates({entry.Root});
        referrer->NoteTemplates(entry.Templates);
    }
    _templates[path] = std::move(entry);
    return root;
}

std::shared_ptr<Asset> ContentCache::LoadAsset(const std::string& path, FileLoad* referrer) {
    if (!CheckPath(path, "asset", referrer)) return nullptr;
    if (auto it = _assets.find(path); it != _assets.end()) {
        // Only the templates matter here. Holders of a replaced asset keep their old object
        // through the shared pointer, while new requests get the fresh one.
        if (AllAlive(it->second.Templates)) {
            if (referrer) referrer->NoteTemplates(it->second.Templates);
            return it->second.Value;
        }
        _assets.erase(it); // a template it holds was destroyed: read it again
    }
    if (_failed.count(path)) return nullptr;
    if (ReportCycle(path, referrer)) return nullptr;

    _loading.push_back(path);
    FileLoad load(*this, path, FileKind::Asset);
    std::shared_ptr<Asset> asset;
    if (auto doc = load.Open(referrer)) asset = load.BuildAsset(*doc);
    _loading.pop_back();
    if (!asset) {
        _failed.insert(path);
        return nullptr;
    }
    if (referrer) referrer->NoteTemplates(load.UsedTemplates());
    _assets[path] = AssetEntry{asset, load.UsedTemplates()};
    return asset;
}

std::vector<GameObject*> ContentCache::BuildScene(const std::string& name, Scene* scene) {
    const std::string path = "scenes/" + name;
    if (!CheckPath(path, "scene", nullptr)) return {};
    FileLoad load(*this, path, FileKind::Scene);
    auto doc = load.Open(nullptr);
    if (!doc) return {};
    return load.BuildScene(*doc, scene);
}

std::vector<std::string> ContentCache::ReadBuildList() {
    const std::string file = FileOf("scenes/Build");
    // Lets the check further down count only the errors of this call, since the list may already
    // hold others.
    const std::size_t before = _errors.size();
    std::string text;
    if (!std::filesystem::is_regular_file(file) || !JsonReader::ReadFile(file, text)) {
        AddError(file + ": file not found");
        return {};
    }
    JsonDocument doc = JsonReader::Parse(text);
    if (!doc.IsValid()) {
        AddError(file + ": " + doc.SyntaxError);
        return {};
    }
    for (auto& key : doc.DuplicateKeys)
        AddError(file + ": field \"" + key.front() + "\": duplicate key \"" + key.back() + "\"");
    const Json& value = doc.Value;
    std::vector<std::string> names;
    if (!value.is_object() || !value.contains("scenes") || !value["scenes"].is_array()) {
        AddError(file + ": field \"scenes\": expected a list of scene names");
        return {};
    }
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "scenes") AddError(file + ": field \"" + it.key() + "\": unknown key");
    const Json& scenes = value["scenes"];
    // A bad entry is reported and skipped instead of ending the loop, so one call can report
    // several.
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string where = file + ": field \"scenes[" + std::to_string(i) + "]\": ";
        if (!scenes[i].is_string() || scenes[i].get<std::string>().empty()) {
            AddError(where + "expected a scene name");
            continue;
        }
        const std::string name = scenes[i].get<std::string>();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            AddError(where + "scene \"" + name + "\" is listed twice");
            continue;
        }
        names.push_back(name);
    }
    // Any error up to here drops the whole list: ["A", "A"] reports scenes[1] and returns nothing,
    // not just "A".
    if (_errors.size() != before) return {};
    if (names.empty()) AddError(file + ": field \"scenes\": the build lists no scene; the game needs one to start");
    // A listed scene without a file is reported; the list itself stands.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!std::filesystem::is_regular_file(FileOf("scenes/" + names[i])))
            AddError(file + ": field \"scenes[" + std::to_string(i) + "]\": scene \"" + names[i] + "\" not found (" +
                     FileOf("scenes/" + names[i]) + ")");
    return names;
}

} // namespace Engine::Content
