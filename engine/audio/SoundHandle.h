#pragma once
// A caller's reference to one playing sound of the audio system.
#include "engine/core/Math.h"

#include <cstdint>

namespace Engine::Audio {

/// How a 3D sound fades with distance from the listener.
enum class RolloffMode {
    /// Full volume within the minimum distance, then falling as min/distance (never quite silent
    /// before the maximum distance, where it stops falling).
    Logarithmic,
    /// Full volume within the minimum distance, falling in a straight line to silence at the maximum.
    Linear,
};

/// A small value naming one voice of the audio system by slot and generation. Once the sound has
/// finished or was stopped (and its voice possibly reused for another sound) the handle is stale:
/// setters do nothing, getters give the defaults and IsPlaying is false. An empty handle (the
/// default) is stale from the start.
class SoundHandle {
public:
    SoundHandle() = default;

    /// Whether the handle names a sound at all (it may have finished since).
    bool IsEmpty() const { return _id == 0; }
    explicit operator bool() const { return _id != 0; }

    /// Whether the sound has neither finished nor been stopped; a sound held by the listener's
    /// pause counts as playing.
    bool IsPlaying() const;
    /// Stops the sound and frees its voice at once.
    void Stop() const;

    /// Gain, 0 or more (1 = as recorded).
    void SetVolume(float volume) const;
    /// 0 = 2D (at the listener, no attenuation or panning), 1 = 3D at its position; between, the
    /// sound sits on the line from the listener to its position. Clamped to [0, 1].
    void SetSpatialBlend(float blend) const;
    /// World position used by the 3D part of the blend.
    void SetPosition(const Vector3& position) const;
    /// Fading with distance of the 3D part (default Logarithmic, 1 and 500 m); distances are
    /// clamped so that 0 < min <= max.
    void SetRolloff(RolloffMode mode, float minDistance, float maxDistance) const;

    /// Current settings (defaults 0, 0 and the origin for a stale handle).
    float Volume() const;
    float SpatialBlend() const;
    Vector3 Position() const;
    bool IsLooping() const;
    RolloffMode Rolloff() const;
    float MinDistance() const;
    float MaxDistance() const;

    /// The raw id (0 when empty); handles are equal when their ids are.
    std::uint64_t Id() const { return _id; }
    bool operator==(const SoundHandle&) const = default;

private:
    friend class AudioSystem;
    explicit SoundHandle(std::uint64_t id) : _id(id) {}

    std::uint64_t _id = 0;
};

} // namespace Engine::Audio
