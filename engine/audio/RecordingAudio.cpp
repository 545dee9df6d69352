/*
 * Puts a capturing recorder in front of the one already set, so nested instances each see a play;
 * they must be destroyed in reverse order of construction.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

namespace Engine::Audio {

RecordingAudio::RecordingAudio() {
    _previous = AudioSystem::SetRecorder([this](const PlayRecord& record) {
        _records.push_back(record);
        if (_previous) _previous(record);
    });
}

RecordingAudio::~RecordingAudio() { AudioSystem::SetRecorder(std::move(_previous)); }

int RecordingAudio::Count(const std::string& clipName) const {
    return static_cast<int>(
        std::count_if(_records.begin(), _records.end(), [&](const PlayRecord& r) { return r.ClipName == clipName; }));
}

} // namespace Engine::Audio
