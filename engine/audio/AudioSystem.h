#pragma once
// The audio facility: one-shot and looping sounds on a fixed pool of voices, a listener with a
// pose and a pause switch, and a recording sink for tests. Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundHandle.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Audio {

/// What one play call asked for, as the recorder receives it.
struct PlayRecord {
    std::string ClipName;
    /// The position given to the call, if any.
    std::optional<Vector3> Position;
    float Volume = 1;
    float SpatialBlend = 0;
    bool Loop = false;
    /// The handle the call returned; later settings made through it can be read back from it.
    SoundHandle Handle;
};

/// Process-wide audio output on OpenAL. Without a device (before Initialize, after Shutdown, or
/// when no device could be opened) the system runs silent: plays are still recorded and return
/// handles, a silent one-shot ends at the next Update, a silent loop runs until it is stopped.
class AudioSystem {
public:
    /// Voices (OpenAL sources) in the pool; a play with every voice busy takes over the oldest one-shot.
    static constexpr int SOURCE_POOL_SIZE = 32;
    using Recorder = std::function<void(const PlayRecord&)>;

    /// Opens the named output device (empty: the default one) with a context and the voice pool,
    /// and installs the per-frame Update hook. When the device cannot be opened it logs one warning
    /// and runs silent. Calling it again first shuts the previous device down. True with a device.
    static bool Initialize(const std::string& deviceName = {});
    /// Stops every sound, releases the device and removes the hook; every handle becomes stale.
    static void Shutdown();
    /// Whether Initialize ran (with or without a device) and Shutdown has not.
    static bool IsInitialized();
    /// Whether sound reaches an OpenAL device.
    static bool HasDevice();

    /// Plays `clip` once. No position means the listener's position at the time of the call.
    /// A null clip logs an error and returns an empty handle.
    static SoundHandle PlayOneShot(const std::shared_ptr<AudioClip>& clip,
                                   std::optional<Vector3> position = std::nullopt, float volume = 1,
                                   float spatialBlend = 0);
    /// Plays `clip` in a loop until its handle is stopped.
    static SoundHandle PlayLoop(const std::shared_ptr<AudioClip>& clip, std::optional<Vector3> position = std::nullopt,
                                float volume = 1, float spatialBlend = 0);

    /// Moves the listener (world pose; the sound's left and right follow its rotation).
    static void SetListenerPose(const Vector3& position, const Quaternion& rotation);
    static Vector3 ListenerPosition();
    /// Pauses every sound while true, including sounds started meanwhile; false continues them
    /// where they were. Kept across Initialize and Shutdown.
    static void SetListenerPaused(bool paused);
    static bool IsListenerPaused();

    /// Frees the voices of finished one-shots; the Render-phase hook calls it each frame.
    static void Update();
    /// Voices currently holding a sound.
    static int ActiveVoiceCount();

    /// Minimum and maximum distances a sound starts with.
    static constexpr float DEFAULT_MIN_DISTANCE = 1;
    static constexpr float DEFAULT_MAX_DISTANCE = 500;

    /// Receives every play call from now on (an empty function removes it); returns the previous one.
    static Recorder SetRecorder(Recorder recorder);

private:
    friend class SoundHandle;
    static SoundHandle Play(const std::shared_ptr<AudioClip>& clip, std::optional<Vector3> position, float volume,
                            float spatialBlend, bool loop);
    static bool HandleIsPlaying(std::uint64_t id);
    static void HandleStop(std::uint64_t id);
    static void HandleSetVolume(std::uint64_t id, float volume);
    static void HandleSetSpatialBlend(std::uint64_t id, float blend);
    static void HandleSetPosition(std::uint64_t id, const Vector3& position);
    static float HandleVolume(std::uint64_t id);
    static float HandleSpatialBlend(std::uint64_t id);
    static Vector3 HandlePosition(std::uint64_t id);
    static bool HandleIsLooping(std::uint64_t id);
    static void HandleSetRolloff(std::uint64_t id, RolloffMode mode, float minDistance, float maxDistance);
    static RolloffMode HandleRolloff(std::uint64_t id);
    static float HandleMinDistance(std::uint64_t id);
    static float HandleMaxDistance(std::uint64_t id);
};

} // namespace Engine::Audio
