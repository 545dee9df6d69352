#pragma once
// One-shot sound effects with a per-source cooldown, so a burst of identical events sounds once.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundHandle.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

#include <memory>
#include <stack>
#include <string>
#include <unordered_set>
#include <vector>

namespace Core::Services {

/// A recently started sound: its key stays blocked while `Time` (seconds of cooldown) is above 0.
struct PlayedAudio {
    /// The clip's name followed by the source text.
    std::string Key;
    float Time = 0;
};

class IAudioService {
public:
    virtual ~IAudioService() = default;
    /// Plays `clip` once unless the same clip is still cooling down for the same `source`; then
    /// blocks that pair for `cooldown` seconds of game time. `handle` is the new sound, or empty
    /// when nothing played.
    virtual bool TryPlayQueueSound(const std::shared_ptr<Engine::Audio::AudioClip>& clip, const std::string& source,
                                   float cooldown, Engine::Audio::SoundHandle& handle) = 0;
    /// Plays `clip` once at once, without any cooldown bookkeeping.
    virtual Engine::Audio::SoundHandle PlayNonQueue(const std::shared_ptr<Engine::Audio::AudioClip>& clip) = 0;
};

/// The project-wide sound-effect service over the engine's audio system.
class AudioService : public Engine::Di::Implements<IAudioService, Engine::Di::ITickable> {
public:
    bool TryPlayQueueSound(const std::shared_ptr<Engine::Audio::AudioClip>& clip, const std::string& source,
                           float cooldown, Engine::Audio::SoundHandle& handle) override;
    Engine::Audio::SoundHandle PlayNonQueue(const std::shared_ptr<Engine::Audio::AudioClip>& clip) override;
    /// Counts every cooldown down by the frame's game-time step and unblocks the keys that ran out.
    void Tick() override;

    /// The sounds still cooling down, in the order they started.
    const std::vector<PlayedAudio>& CurrentSounds() const { return _currentSounds; }
    /// Whether a play of that key would be refused now.
    bool IsBlocked(const std::string& key) const { return _currentSoundHash.contains(key); }

private:
    void CountDownCooldowns();
    void RemoveExpired();

    std::vector<PlayedAudio> _currentSounds;
    std::unordered_set<std::string> _currentSoundHash;
    std::stack<PlayedAudio, std::vector<PlayedAudio>> _toRemove;
};

} // namespace Core::Services
