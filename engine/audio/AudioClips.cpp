/*
 * Maps a sound name to a file path and keeps the load result under that path in the current
 * EngineContext, so a repeated Get returns the same shared clip.
 */
#include "engine/audio/AudioClips.h"

#include "engine/core/EngineContext.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

namespace Engine::Audio {
namespace {

/// Loaded clips by file; a failed file maps to nullptr so it is tried (and logged) only once.
struct CacheSlot {
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> value;
};

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    return EngineContext::Current().Get<CacheSlot>().value;
}

std::filesystem::path ContentRoot(const std::string& given) {
    if (!given.empty()) return given;
    const char* dir = std::getenv("CONTENT_DIR");
    // An empty CONTENT_DIR counts as unset.
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("content");
}

} // namespace

// Normalizing gives "content" and "./content" the same cache key.
std::string AudioClips::PathOf(const std::string& name, const std::string& contentRoot) {
    return (ContentRoot(contentRoot) / "sounds" / (name + ".wav")).lexically_normal().string();
}

std::shared_ptr<AudioClip> AudioClips::Get(const std::string& name, const std::string& contentRoot) {
    auto& cache = Cache();
    const std::string file = PathOf(name, contentRoot);
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto clip = AudioClip::Load(file);
    // Stores a null clip too; Clear is what allows another attempt.
    cache.emplace(file, clip);
    return clip;
}

// Clips still held elsewhere stay alive, but a later Get loads a separate copy.
void AudioClips::Clear() { Cache().clear(); }

} // namespace Engine::Audio
