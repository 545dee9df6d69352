/*
 * Starts one-shot sounds and refuses a queued one while its key is cooling down. The list holds
 * the time left for a key and the set answers whether it is blocked, so both must change together.
 * Tick counts down before it removes, which frees a key in the same frame its time reaches zero.
 */
#include "Scripts/Core/Services/AudioService.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Core::Services {

using Engine::Audio::AudioClip;
using Engine::Audio::AudioSystem;
using Engine::Audio::SoundHandle;

bool AudioService::TryPlayQueueSound(const std::shared_ptr<AudioClip>& clip, const std::string& source, float cooldown,
                                     SoundHandle& handle) {
    handle = {};
    if (!clip) {
        Engine::Log::Error(fmt::format("AudioService: missing clip for source '{}'; nothing plays", source));
        return false;
    }
    std::string key = clip->Name() + source;
    // A refused play leaves the running cooldown as it is; it does not start it again.
    if (_currentSoundHash.contains(key)) return false;
    // The record copies the key, so this must come before the move into the set.
    _currentSounds.push_back(PlayedAudio{key, cooldown});
    _currentSoundHash.insert(std::move(key));
    handle = AudioSystem::PlayOneShot(clip);
    return true;
}

SoundHandle AudioService::PlayNonQueue(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) {
        Engine::Log::Error("AudioService: PlayNonQueue got a missing clip; nothing plays");
        return {};
    }
    return AudioSystem::PlayOneShot(clip);
}

void AudioService::Tick() {
    CountDownCooldowns();
    RemoveExpired();
}

void AudioService::CountDownCooldowns() {
    const float step = Engine::Time::DeltaTime();
    for (auto& played : _currentSounds) {
        played.Time -= step;
        // Only collected here, because erasing from the vector would break the loop over it.
        if (played.Time <= 0) _toRemove.push(played);
    }
}

void AudioService::RemoveExpired() {
    while (!_toRemove.empty()) {
        const PlayedAudio& expired = _toRemove.top();
        // Keys in the list are unique (the set guards every insertion), so the key names the record.
        auto it = std::find_if(_currentSounds.begin(), _currentSounds.end(),
                               [&](const PlayedAudio& p) { return p.Key == expired.Key; });
        if (it != _currentSounds.end()) _currentSounds.erase(it);
        _currentSoundHash.erase(expired.Key);
        // Popped last: `expired` refers to the stack's top and is used until here.
        _toRemove.pop();
    }
}

} // namespace Core::Services
