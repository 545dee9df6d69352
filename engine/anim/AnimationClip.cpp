/*
 * Prepares a loaded clip for playback, then answers which pose a bone has and which events fall in
 * a time span. OnLoaded must run first: it resolves the authored rotations and sorts the keys that
 * Locate searches. Sample expects clip time, as LocalTime derives it, while EventsBetween takes
 * unwrapped seconds and handles the loops itself.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace Engine::Anim {

void AnimationClip::OnLoaded() {
    // LocalTime and EventsBetween divide by the length, and the cycle loop advances by it, so zero
    // must not get through.
    if (Length <= 0) {
        Log::Error("AnimationClip \"" + Name() + "\": length must be positive");
        Length = 1;
    }
    for (auto& curve : Bones) {
        for (auto& key : curve.Rotation) {
            // Four quaternion values win over Euler angles when a key has both. The constructor
            // takes w first, hence the reordering; a key with neither form keeps the identity.
            if (key.QuaternionXyzw.size() == 4) {
                const auto& q = key.QuaternionXyzw;
                key.Value = glm::normalize(Quaternion(q[3], q[0], q[1], q[2]));
            } else if (key.EulerAngles) {
                key.Value = Math::Euler(*key.EulerAngles);
            } else if (!key.QuaternionXyzw.empty()) {
                Log::Error("AnimationClip \"" + Name() + "\": quaternion keys have four values [x, y, z, w]");
            }
        }
        std::stable_sort(curve.Rotation.begin(), curve.Rotation.end(),
                         [](auto& a, auto& b) { return a.Time < b.Time; });
        std::stable_sort(curve.Position.begin(), curve.Position.end(),
                         [](auto& a, auto& b) { return a.Time < b.Time; });
    }
    std::stable_sort(Events.begin(), Events.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
}

std::string AnimationClip::ShortName() const {
    const std::string& n = Name();
    const auto slash = n.find_last_of('/');
    return slash == std::string::npos ? n : n.substr(slash + 1);
}

float AnimationClip::LocalTime(float seconds) const {
    if (Loop) {
        // fmod keeps the sign of its input: with Length 2, -0.5 stays -0.5 and the next line makes
        // it 1.5.
        float t = std::fmod(seconds, Length);
        return t < 0 ? t + Length : t;
    }
    return std::clamp(seconds, 0.0f, Length);
}

namespace {

/// Index i and fraction f with keys[i].Time <= t < keys[i+1].Time; held at the ends.
template <class K>
std::pair<std::size_t, float> Locate(const std::vector<K>& keys, float t) {
    // Needs at least one key, which Sample checks. Both ends return fraction 0, so Sample never
    // reads past the last key.
    if (t <= keys.front().Time) return {0, 0.0f};
    if (t >= keys.back().Time) return {keys.size() - 1, 0.0f};
    // For key times 0, 1, 3 and t = 1.5 this finds the key at 3, so i is 1 and the fraction 0.5 /
    // 2 = 0.25.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.Time; });
    const std::size_t i = static_cast<std::size_t>(it - keys.begin()) - 1;
    const float span = keys[i + 1].Time - keys[i].Time;
    return {i, span > 0 ? (t - keys[i].Time) / span : 0.0f};
}

} // namespace

BonePose AnimationClip::Sample(const BoneCurve& curve, float t) {
    BonePose pose;
    if (!curve.Rotation.empty()) {
        auto [i, f] = Locate(curve.Rotation, t);
        pose.Rotation =
            f > 0 ? glm::slerp(curve.Rotation[i].Value, curve.Rotation[i + 1].Value, f) : curve.Rotation[i].Value;
    }
    if (!curve.Position.empty()) {
        auto [i, f] = Locate(curve.Position, t);
        pose.Position =
            f > 0 ? glm::mix(curve.Position[i].Value, curve.Position[i + 1].Value, f) : curve.Position[i].Value;
    }
    return pose;
}

void AnimationClip::EventsBetween(float from, float to, std::vector<std::string>& out) const {
    if (Events.empty() || to <= from) return;
    if (!Loop) {
        // With both ends clamped, a span wholly past the end is empty, so an event at Length does
        // not fire again.
        from = std::min(from, Length);
        to = std::min(to, Length);
        for (const auto& e : Events)
            if ((e.Time > from || (from == 0 && e.Time == 0)) && e.Time <= to) out.push_back(e.Name);
        return;
    }
    // Walk the cycles the interval touches.
    const double cycleStart = std::floor(from / Length) * Length;
    // With Length 2, a span from 1.5 to 4.5 visits bases 0, 2 and 4, so an event at 0.5 is added
    // twice, for 2.5 and 4.5.
    for (double base = cycleStart; base < to; base += Length) {
        for (const auto& e : Events) {
            const double at = base + e.Time;
            if ((at > from || (from == 0 && at == 0)) && at <= to) out.push_back(e.Name);
        }
    }
}

void RotationKey::Reflect(TypeBuilder<RotationKey>& b) {
    b.Field("time", &RotationKey::Time)
        .Field("euler", &RotationKey::EulerAngles)
        .Field("quaternion", &RotationKey::QuaternionXyzw);
}

void PositionKey::Reflect(TypeBuilder<PositionKey>& b) {
    b.Field("time", &PositionKey::Time).Field("value", &PositionKey::Value);
}

void BoneCurve::Reflect(TypeBuilder<BoneCurve>& b) {
    b.Field("bone", &BoneCurve::Bone).Field("rotation", &BoneCurve::Rotation).Field("position", &BoneCurve::Position);
}

void ClipEvent::Reflect(TypeBuilder<ClipEvent>& b) {
    b.Field("time", &ClipEvent::Time).Field("name", &ClipEvent::Name);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& b) {
    b.Field("length", &AnimationClip::Length)
        .Field("loop", &AnimationClip::Loop)
        .Field("bones", &AnimationClip::Bones)
        .Field("events", &AnimationClip::Events);
}

} // namespace Engine::Anim
