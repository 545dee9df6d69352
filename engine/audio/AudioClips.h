#pragma once
// The clip registry: clips looked up by name from the content tree's sounds folder.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Engine::Audio {

/// Loads "<content>/sounds/<name>.wav" the first time a file is asked for and keeps it. Content fields
/// name the root of the file that names the sound; without one the root is the CONTENT_DIR environment
/// variable, or "content" when it is unset. Main thread only.
class AudioClips {
public:
    /// The clip of that name under `contentRoot` (empty: the default root), or nullptr when it cannot be
    /// loaded (logged once per file).
    static std::shared_ptr<AudioClip> Get(const std::string& name, const std::string& contentRoot = {});
    /// The file a name maps to under `contentRoot` (empty: the default root).
    static std::string PathOf(const std::string& name, const std::string& contentRoot = {});
    /// Forgets every clip and every remembered failure (tests, content reloads).
    static void Clear();
};

} // namespace Engine::Audio
