/*
 * Forwards each playing, setting and reading operation to the audio system by id. The handle keeps
 * no sound state of its own, so copies sharing an id act on the same sound, and the setters can be
 * const because they change the voice, not the handle.
 */
#include "engine/audio/SoundHandle.h"

#include "engine/audio/AudioSystem.h"

namespace Engine::Audio {

// An empty handle passes id 0 on unchecked, here and below, so the audio system has to recognise
// empty and stale ids itself.
bool SoundHandle::IsPlaying() const { return AudioSystem::HandleIsPlaying(_id); }
void SoundHandle::Stop() const { AudioSystem::HandleStop(_id); }
void SoundHandle::SetVolume(float volume) const { AudioSystem::HandleSetVolume(_id, volume); }
void SoundHandle::SetSpatialBlend(float blend) const { AudioSystem::HandleSetSpatialBlend(_id, blend); }
void SoundHandle::SetPosition(const Vector3& position) const { AudioSystem::HandleSetPosition(_id, position); }
float SoundHandle::Volume() const { return AudioSystem::HandleVolume(_id); }
float SoundHandle::SpatialBlend() const { return AudioSystem::HandleSpatialBlend(_id); }
Vector3 SoundHandle::Position() const { return AudioSystem::HandlePosition(_id); }
bool SoundHandle::IsLooping() const { return AudioSystem::HandleIsLooping(_id); }
void SoundHandle::SetRolloff(RolloffMode mode, float minDistance, float maxDistance) const {
    AudioSystem::HandleSetRolloff(_id, mode, minDistance, maxDistance);
}
RolloffMode SoundHandle::Rolloff() const { return AudioSystem::HandleRolloff(_id); }
float SoundHandle::MinDistance() const { return AudioSystem::HandleMinDistance(_id); }
float SoundHandle::MaxDistance() const { return AudioSystem::HandleMaxDistance(_id); }

} // namespace Engine::Audio
