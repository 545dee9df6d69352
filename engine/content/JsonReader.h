#pragma once
// Reads content JSON: a syntax error carries its line and column, and every key that appears twice in
// one object is reported (a plain parse silently keeps the last one).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine::Content {

using Json = nlohmann::json;

/// A parsed content file.
struct JsonDocument {
    /// The value; of duplicated keys the last one is kept.
    Json Value;
    /// Empty when the text is well-formed, else "parse error at line L, column C: ...".
    std::string SyntaxError;
    /// The location of every repeated key: the keys and list indices from the document root down to it.
    std::vector<std::vector<std::string>> DuplicateKeys;

    bool IsValid() const { return SyntaxError.empty(); }
};

class JsonReader {
public:
    /// Parses `text`, collecting the syntax error and duplicated keys instead of throwing.
    static JsonDocument Parse(const std::string& text);
    /// Reads a whole file into `text`; false when it cannot be opened.
    static bool ReadFile(const std::string& file, std::string& text);
};

} // namespace Engine::Content
