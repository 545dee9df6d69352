/*
 * Gives the game static access to one content cache per engine context, created on first use for
 * the current content root. Each template, asset or scene load clears the previous errors first,
 * so LastErrors speaks of the latest load. The main layer table is read from the same root and
 * shared with the cache, which is why changing the root replaces both. InstallSceneSource connects
 * this to the scene manager, which then calls back here to fill a scene.
 */
#include "engine/content/ContentLoader.h"

#include "engine/content/ContentCache.h"
#include "engine/content/JsonReader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <filesystem>

namespace Engine::Content {
namespace {

struct LoaderState {
    std::string root;
    bool rootSet = false;
    std::unique_ptr<ContentCache> cache;
};

LoaderState& State() { return EngineContext::Current().Get<LoaderState>(); }

// The game's layer table comes from the content root from its first use on.
[[maybe_unused]] const bool LAYERS_FROM_CONTENT = (LayerTable::SetMainSource(&ContentLoader::ReadLayers), true);

std::string JoinPath(const std::vector<std::string>& tokens) {
    std::string out;
    for (auto& t : tokens) out += (out.empty() ? "" : "/") + t;
    return out;
}

} // namespace

std::string ContentLoader::DefaultRoot() {
    const char* env = std::getenv("CONTENT_DIR");
    // A variable that is set but empty counts as not set.
    return env && *env ? std::string(env) : std::string("content");
}

void ContentLoader::SetRoot(std::string dir) {
    auto& s = State();
    s.root = std::move(dir);
    // Set before ReadLayers below, which asks Root() for the directory and would otherwise replace
    // the new one with the default.
    s.rootSet = true;
    s.cache.reset();
    LayerTable::Main() = ReadLayers();
}

const std::string& ContentLoader::Root() {
    auto& s = State();
    if (!s.rootSet) {
        s.root = DefaultRoot();
        s.rootSet = true;
    }
    return s.root;
}

ContentCache& ContentLoader::Cache() {
    auto& s = State();
    // The cache keeps a pointer to the main table rather than a copy.
    if (!s.cache) s.cache = std::make_unique<ContentCache>(Root(), &LayerTable::Main());
    return *s.cache;
}

GameObject* ContentLoader::LoadTemplate(const std::string& path) {
    // Also forgets which files failed, so a path that failed in an earlier call is tried again.
    Cache().ClearErrors();
    return Cache().LoadTemplate(path);
}

std::shared_ptr<Asset> ContentLoader::LoadAsset(const std::string& path) {
    Cache().ClearErrors();
    return Cache().LoadAsset(path);
}

std::vector<std::string> ContentLoader::LoadScene(Scene& scene) {
    auto& cache = Cache();
    cache.ClearErrors();
    // Handles instead of raw pointers, because creation calls on one tree may destroy another root
    // before its turn comes.
    std::vector<Handle<GameObject>> roots;
    for (GameObject* root : cache.BuildScene(scene.Name(), &scene)) roots.emplace_back(root);
    // Two-phase: every object exists and every reference is set before the first creation call.
    for (auto& root : roots)
        if (GameObject* go = root.Get()) SceneManager::AwakeTree(*go);
    return cache.Errors();
}

void ContentLoader::InstallSceneSource() {
    auto& cache = Cache();
    cache.ClearErrors();
    SceneManager::SetBuildScenes(cache.ReadBuildList());
    // Captures nothing: the cache is looked up in the engine context current at the time of the
    // load. The returned errors are dropped here.
    SceneManager::SetSceneSource([](Scene& scene) { LoadScene(scene); });
}

const std::vector<std::string>& ContentLoader::LastErrors() { return Cache().Errors(); }

void ContentLoader::ClearCache() { Cache().Clear(); }

LayerTable ContentLoader::ReadLayers() {
    LayerTable table;
    const std::string file = (std::filesystem::path(Root()) / "config/Layers.json").lexically_normal().string();
    // The file is optional: without it the default table is used and no error is logged.
    if (!std::filesystem::exists(file)) return table;
    std::vector<std::string> errors;
    if (!ReadLayersFile(file, table, errors))
        for (auto& e : errors) Log::Error(e);
    return table;
}

bool ContentLoader::ReadLayersFile(const std::string& file, LayerTable& table, std::vector<std::string>& errors) {
    std::string text;
    if (!JsonReader::ReadFile(file, text)) {
        errors.push_back(file + ": file not found");
        return false;
    }
    auto doc = JsonReader::Parse(text);
    if (!doc.IsValid()) {
        errors.push_back(file + ": " + doc.SyntaxError);
        return false;
    }
    for (auto& path : doc.DuplicateKeys)
        errors.push_back(file + ": field \"" + JoinPath(path) + "\": duplicate key \"" + path.back() + "\"");
    // Every duplicate is reported first, then the file is refused before anything from it reaches
    // the table.
    if (!doc.DuplicateKeys.empty()) return false;
    return table.Read(doc.Value, file, errors);
}

void ContentLoader::ReportWrongAssetType(const std::string& path, const std::type_info& want) {
    // A type that is not registered has no content name, so the name from its type_info is shown
    // instead.
    const TypeInfo* info = TypeRegistry::Find(std::type_index(want));
    Cache().AddError(Cache().FileOf(path) + ": asset \"" + path + "\" is not a " + (info ? info->Name : want.name()));
}

} // namespace Engine::Content
