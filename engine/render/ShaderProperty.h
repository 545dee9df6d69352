#pragma once
// Shader property names and the small ids materials and renderers use for them.
#include <string>
#include <string_view>

namespace Engine::Render {

/// A process-wide table: each distinct property name gets one id, the same for the whole run.
/// Thread-safe.
class ShaderProperty {
public:
    /// The id of `name`, given on first request; ids start at 1 and grow by one per new name.
    static int PropertyToId(std::string_view name);
    /// The name behind an id, or an empty text for an id never given.
    static std::string IdToName(int id);
    /// Number of names given an id so far.
    static int Count();
};

} // namespace Engine::Render
