#include "engine/audio/AudioClips.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

namespace Engine::Audio {
namespace {

/// Loaded clips by name; a failed name maps to nullptr so it is tried (and logged) only once.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

std::filesystem::path ContentRoot() {
    const char* dir = std::getenv("CONTENT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("content");
}

} // namespace

std::string AudioClips::PathOf(const std::string& name) {
    return (ContentRoot() / "sounds" / (name + ".wav")).string();
}

std::shared_ptr<AudioClip> AudioClips::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto clip = AudioClip::Load(PathOf(name));
    cache.emplace(name, clip);
    return clip;
}

void AudioClips::Clear() { Cache().clear(); }

} // namespace Engine::Audio
