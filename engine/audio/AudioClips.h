#pragma once
// The clip registry: clips looked up by name from the content tree's sounds folder.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Engine::Audio {

/// Loads "<content>/sounds/<name>.wav" the first time a name is asked for and keeps it; the content
/// root is the CONTENT_DIR environment variable, or "content" when it is unset. Main thread only.
class AudioClips {
public:
    /// The clip of that name, or nullptr when it cannot be loaded (logged once per name).
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    /// The file a name maps to under the current content root.
    static std::string PathOf(const std::string& name);
    /// Forgets every clip and every remembered failure (tests, content reloads).
    static void Clear();
};

} // namespace Engine::Audio
