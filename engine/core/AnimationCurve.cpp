/*
 * Evaluates a curve by finding the two keys around a time and blending them with a cubic. The key
 * list is kept sorted by time, by the constructor and by insertion alike, because evaluation finds
 * its segment by binary search.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

/// Cubic Hermite on the segment [a, b] at time t (a.time < t < b.time).
float HermiteSegment(const Keyframe& a, const Keyframe& b, float t) {
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    // Position within the segment, from 0 to 1. Tangents are slopes per unit of time, so they are
    // multiplied by dt below. On a line from (0, 0) to (2, 10) the slope is 5; at t = 1, s is 0.5
    // and the terms 0 + 1.25 + 5 - 1.25 give 5.
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0;
    if (t <= _keys.front().time) return _keys.front().value;
    // Past these two returns t lies strictly between the first and last times, so the search below
    // finds a key that has a predecessor.
    if (t >= _keys.back().time) return _keys.back().value;
    // First key later than t; its predecessor starts the segment holding t.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (b.time <= a.time) return b.value;
    return HermiteSegment(a, b, t);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A new key goes after existing keys of the same time, matching the constructor's stable sort.
    const auto index = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey) - _keys.begin();
    _keys.insert(_keys.begin() + index, key);
    return static_cast<int>(index);
}

float AnimationCurve::Duration() const { return _keys.size() < 2 ? 0.0f : _keys.back().time - _keys.front().time; }

} // namespace Engine
