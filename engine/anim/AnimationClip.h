#pragma once
// A keyframed clip on the shared skeleton: per-bone local rotation and position keys, a length, a loop
// flag and named events at times.
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Anim {

/// One rotation key: "euler" [x, y, z] degrees or "quaternion" [x, y, z, w].
struct RotationKey {
    float Time = 0;
    std::optional<Vector3> EulerAngles;
    std::vector<float> QuaternionXyzw;
    /// The key's rotation, resolved when the clip loads.
    Quaternion Value{1, 0, 0, 0};

    static void Reflect(TypeBuilder<RotationKey>& b);
};

struct PositionKey {
    float Time = 0;
    Vector3 Value{0};

    static void Reflect(TypeBuilder<PositionKey>& b);
};

/// The keys of one bone, by bone name.
struct BoneCurve {
    std::string Bone;
    std::vector<RotationKey> Rotation;
    std::vector<PositionKey> Position;

    static void Reflect(TypeBuilder<BoneCurve>& b);
};

/// A named moment of the clip; receivers on the animated object get its name.
struct ClipEvent {
    float Time = 0;
    std::string Name;

    static void Reflect(TypeBuilder<ClipEvent>& b);
};

/// The sampled local pose of one bone; channels the clip does not key are absent.
struct BonePose {
    std::optional<Quaternion> Rotation;
    std::optional<Vector3> Position;
};

class AnimationClip : public Asset {
public:
    /// Seconds.
    float Length = 1;
    bool Loop = false;
    std::vector<BoneCurve> Bones;
    std::vector<ClipEvent> Events;

    static void Reflect(TypeBuilder<AnimationClip>& b);
    void OnLoaded() override;

    /// The clip's short name: the last part of its content path (or the name given in code).
    std::string ShortName() const;
    /// Clip time of an animator time in seconds: wrapped for looping clips, clamped to [0, Length] otherwise.
    float LocalTime(float seconds) const;
    /// The pose of a bone curve at clip time `t` (linear positions, spherical rotations, held at the ends).
    static BonePose Sample(const BoneCurve& curve, float t);
    /// Names of the events with a time in (from, to] of clip seconds, walking across loop wraps.
    /// Non-looping clips stop at Length; an event at 0 fires when a loop wraps onto it.
    void EventsBetween(float from, float to, std::vector<std::string>& out) const;
};

} // namespace Engine::Anim
