#pragma once
// Checks a whole content tree without running anything and without writing to it: every .json file is
// parsed (syntax errors, duplicate keys at any depth); scenes/*.json are built as scenes (as template
// objects, so no component is called back), templates/** as templates, other files with a "type" key
// as assets; scenes/Build.json and config/Layers.json by their own schema. Unknown type, field and
// layer names, missing references, values out of the ranges the loader enforces, build scenes without
// a file, an empty build and a missing project-scope template are errors. Everything, sounds
// included, is read from the given root alone: the working directory and $CONTENT_DIR play no part.
#include "engine/content/JsonReader.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Content {

class ContentCache;

/// Every error of the content tree at `contentDir`, each naming its file, object and field.
std::vector<std::string> ValidateTree(const std::string& contentDir);

class Validator {
public:
    /// A check of one file's document: appends error texts (which should start with `file`).
    using FileCheck = std::function<void(const std::string& file, const Json& doc, std::vector<std::string>& errors)>;
    /// Adds a check for files under `prefix` (e.g. "anim/") that are not assets, for formats other
    /// facilities read themselves.
    static void AddFileCheck(std::string prefix, FileCheck check);

    explicit Validator(std::string contentDir);
    std::vector<std::string> Run();

private:
    /// What the game refuses at start besides the build list: the project-scope template.
    static void CheckStartTemplates(ContentCache& cache);

    std::string _root;
};

} // namespace Engine::Content
