#pragma once
// A recording sink for tests: captures every play of the audio system.
#include "engine/audio/AudioSystem.h"

#include <string>
#include <vector>

namespace Engine::Audio {

/// Records every play while it lives and passes it on to the recorder that was set before, which
/// it restores afterwards; tests assert what played without hearing it.
class RecordingAudio {
public:
    RecordingAudio();
    ~RecordingAudio();
    RecordingAudio(const RecordingAudio&) = delete;
    RecordingAudio& operator=(const RecordingAudio&) = delete;

    /// Every play since construction or the last Clear, in call order.
    const std::vector<PlayRecord>& Records() const { return _records; }
    /// Plays recorded of the clip with that name.
    int Count(const std::string& clipName) const;
    void Clear() { _records.clear(); }

private:
    std::vector<PlayRecord> _records;
    AudioSystem::Recorder _previous;
};

} // namespace Engine::Audio
