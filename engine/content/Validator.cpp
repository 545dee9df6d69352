/*
 * Walks a content tree and gathers every reported error in one cache, whose list is the result.
 * Layers and the build list are read first, then each remaining file goes down one route: scene,
 * template, asset, or plain document. Plain documents get the duplicate-key report and the checks
 * registered by path prefix. Those checks live in a process-wide list, so they must be added
 * before a run that should use them.
 */
#include "engine/content/Validator.h"

#include "engine/content/ContentCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <filesystem>

namespace Engine::Content {
namespace {

namespace fs = std::filesystem;

constexpr const char* BUILD_LIST = "scenes/Build";
constexpr const char* LAYERS = "config/Layers";
constexpr const char* SCENES = "scenes/";
constexpr const char* TEMPLATES = "templates/";

// The list is constructed on first call, so a registration made during static initialisation finds
// it ready whatever the order of source files.
std::vector<std::pair<std::string, Validator::FileCheck>>& FileChecks() {
    static std::vector<std::pair<std::string, Validator::FileCheck>> checks;
    return checks;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

/// Content paths (relative, "/"-separated, no ".json") of every .json file under `root`, sorted.
std::vector<std::string> ContentFiles(const fs::path& root) {
    std::vector<std::string> paths;
    for (auto& entry : fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string rel = fs::relative(entry.path(), root).generic_string();
        // Five is the length of ".json": "scenes/Main.json" becomes "scenes/Main".
        paths.push_back(rel.substr(0, rel.size() - 5));
    }
    // Directory iteration has no specified order; sorting makes the errors come out in the same
    // order on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Tokens made of digits become list indices and others are joined by dots: "a", "1", "b" gives
// a[1].b.
std::string JoinPointer(const std::vector<std::string>& tokens) {
    std::string out;
    for (auto& t : tokens) {
        const bool index = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (index) out += "[" + t + "]";
        else out += (out.empty() ? "" : ".") + t;
    }
    return out;
}

} // namespace

std::vector<std::string> ValidateTree(const std::string& contentDir) { return Validator(contentDir).Run(); }

void Validator::AddFileCheck(std::string prefix, FileCheck check) {
    FileChecks().emplace_back(std::move(prefix), std::move(check));
}

Validator::Validator(std::string contentDir) : _root(std::move(contentDir)) {}

void Validator::CheckStartTemplates(ContentCache& cache) {
    const std::string path = ContentLoader::PROJECT_SCOPE_TEMPLATE;
    if (!fs::is_regular_file(cache.FileOf(path)))
        cache.AddError(cache.FileOf(path) + ": file not found; the game makes the project scope from \"" + path +
                       "\" before the first scene");
}

std::vector<std::string> Validator::Run() {
    // Iterating a missing directory would throw outside the per-file handler below, so this case
    // returns its single error early.
    if (!fs::is_directory(_root)) return {_root + ": content directory not found"};

    // Declared before the cache, which is given its address, so the table outlives it.
    LayerTable layers;
    std::vector<std::string> layerErrors;
    ContentCache cache(_root, &layers);
    cache.SetLogErrors(false);
    // Must come before the loop, so that the table is filled when scenes and templates are built.
    ContentLoader::ReadLayersFile(cache.FileOf(LAYERS), layers, layerErrors);
    for (auto& e : layerErrors) cache.AddError(e);
    cache.ReadBuildList();
    CheckStartTemplates(cache);

    for (const std::string& path : ContentFiles(_root)) {
        // Both files were already read above by their own readers.
        if (path == BUILD_LIST || path == LAYERS) continue;
        const std::string file = cache.FileOf(path);
        // The handler sits inside the loop so that a file that throws costs one error and the
        // remaining files are still checked.
        try {
            if (StartsWith(path, SCENES)) {
                // The scene is named without its folder, "scenes/Main" as "Main". Its root objects
                // are destroyed at once, so scenes do not pile up during the run.
                for (GameObject* root : cache.BuildScene(path.substr(std::string(SCENES).size()), nullptr))
                    SceneManager::DestroyImmediate(root);
                continue;
            }
            if (StartsWith(path, TEMPLATES)) {
                cache.LoadTemplate(path); // already checked when something else referred to it
                continue;
            }
            std::string text;
            JsonReader::ReadFile(file, text);
            JsonDocument doc = JsonReader::Parse(text);
            if (!doc.IsValid()) {
                cache.AddError(file + ": " + doc.SyntaxError);
                continue;
            }
            // Typed documents leave here, so the duplicate report and prefix checks below see only
            // untyped ones.
            if (doc.Value.is_object() && doc.Value.contains("type")) {
                cache.LoadAsset(path);
                continue;
            }
            for (auto& key : doc.DuplicateKeys)
                cache.AddError(file + ": field \"" + JoinPointer(key) + "\": duplicate key \"" + key.back() + "\"");
            // There is no stop at the first match: each check whose prefix fits runs, in order of
            // registration.
            for (auto& [prefix, check] : FileChecks()) {
                if (!StartsWith(path, prefix)) continue;
                std::vector<std::string> errors;
                check(file, doc.Value, errors);
                for (auto& e : errors) cache.AddError(std::move(e));
            }
        } catch (const std::exception& e) {
            cache.AddError(file + ": failed to check: " + e.what());
        }
    }
    // Templates stay loaded through the whole loop because later files may refer to them.
    cache.DestroyTemplates();
    return cache.Errors();
}

} // namespace Engine::Content
