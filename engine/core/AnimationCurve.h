#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite interpolation between keys.
// Designers use it for easing (tweens) and for value-over-input tables (e.g. a force by slope angle).
#include <vector>

namespace Engine {

/// One key of a curve: the value at a time, with the slopes arriving at and leaving the key.
struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slope (value per time) of the segment arriving at this key.
    float inTangent = 0;
    /// Slope of the segment leaving this key; an infinite slope on either side holds the earlier
    /// key's value until the next key (a step).
    float outTangent = 0;
};

class AnimationCurve {
public:
    /// An empty curve; it evaluates to 0 everywhere.
    AnimationCurve() = default;
    /// The keys sorted by time (a stable sort: keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve FromKeys(std::vector<Keyframe> keys) { return AnimationCurve(std::move(keys)); }
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A smooth S from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The value at `t`: the first key's value before it, the last key's after it, Hermite in between.
    float Evaluate(float t) const;

    /// Inserts a key at its place in time; returns its index.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    /// Time of the last key minus time of the first (0 with fewer than two keys).
    float Duration() const;

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
