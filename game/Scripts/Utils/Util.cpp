/*
 * Implements the non-template helpers: layer changes down an object tree, angle limits, short
 * number texts, debug shapes and element size. The shapes are all built from straight debug lines
 * and share their work: a sphere is three circles, and the arrow entry points differ only in the
 * colour and duration they pass to one helper. No function here keeps state between calls, so they
 * can be called in any order.
 */
#include "Scripts/Utils/Util.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <fmt/format.h>

namespace Utils {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Render::DebugDraw;

void Util::SetLayerRecursively(Engine::GameObject* obj, int newLayer) {
    // Also covers the recursion: a child without an object ends only its own branch, and its
    // siblings are still visited.
    if (!obj) return;
    obj->SetLayer(newLayer);
    for (Engine::Transform* child : obj->GetTransform().Children()) SetLayerRecursively(child->gameObject(), newLayer);
}

float Util::ClampAngle(float angle, float min, float max) {
    // One turn is added or removed at most, so 400 becomes 40, while 800 becomes 440 and is then
    // cut to max.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

namespace {

/// Whole numbers print without decimals, others in their shortest exact form ("1.1").
std::string FloatText(float value) { return fmt::format("{}", value); }

// The float divisor keeps the fraction that ceil needs; 1001 / 100 gives 10.01 and so 11, where
// integer division would already have dropped it.
int CeilDiv(int num, float divisor) { return static_cast<int>(std::ceil(static_cast<float>(num) / divisor)); }

} // namespace

// Each limit is exclusive and the rounding goes up: 1000 stays "1000", 1001 becomes "1.1K" and
// 100001 becomes "101K". Negative numbers pass every test and print in full.
std::string Util::ToShortString(int num) {
    if (num > 10'000'000) return std::to_string(CeilDiv(num, 1'000'000.0f)) + "M";
    // Counting in tenths of a million and then dividing by 10 leaves one decimal: 1,000,001 gives
    // 11 tenths, hence "1.1M".
    if (num > 1'000'000) return FloatText(static_cast<float>(CeilDiv(num, 100'000.0f)) / 10.0f) + "M";
    if (num > 100'000) return std::to_string(CeilDiv(num, 1'000.0f)) + "K";
    if (num > 1'000) return FloatText(static_cast<float>(CeilDiv(num, 100.0f)) / 10.0f) + "K";
    return std::to_string(num);
}

void Util::DrawCircle(const Vector3& position, const Quaternion& rotation, float radius, int segments,
                      const Color& color, float duration) {
    // Also keeps the angle step below from dividing by zero segments.
    if (radius <= 0.0f || segments <= 0) return;
    auto pointAt = [&](int k) {
        const float angle = static_cast<float>(k) * 360.0f / static_cast<float>(segments) * Engine::Math::DEG2RAD;
        return position + rotation * Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
    };
    // Starts on the local X axis; the last step, k == segments, is the full 360 degrees and closes
    // the ring.
    Vector3 previous = pointAt(0);
    for (int k = 1; k <= segments; ++k) {
        const Vector3 next = pointAt(k);
        DebugDraw::Line(previous, next, color, duration);
        previous = next;
    }
}

void Util::DrawBounds(const Vector3& center, const Vector3& size, const Color& color, float duration) {
    const Vector3 e = size * 0.5f;
    // Bits 1, 2 and 4 of the index choose the positive side on x, y and z, so corner 5 is (+x, -y,
    // +z).
    auto corner = [&](int i) {
        return center + Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
    };
    // Each edge joins two corners whose indices differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) DebugDraw::Line(corner(i), corner(i | bit), color, duration);
}

void Util::DrawSphere(const Vector3& position, float radius, const Color& color, float duration) {
    constexpr int SEGMENTS = 16;
    DrawCircle(position, Engine::Math::Identity(), radius, SEGMENTS, color, duration);
    // A quarter turn about X lays the circle in the X-Z plane; the one about Y puts it in Y-Z.
    DrawCircle(position, Engine::Math::Euler(90.0f, 0.0f, 0.0f), radius, SEGMENTS, color, duration);
    DrawCircle(position, Engine::Math::Euler(0.0f, 90.0f, 0.0f), radius, SEGMENTS, color, duration);
}

namespace {

// The shaft is as long as `direction` itself, while the head keeps `headLength` whatever that
// length is.
void DrawArrow(const Vector3& pos, const Vector3& direction, const Color& color, float duration, float headLength,
               float headAngle) {
    const Vector3 tip = pos + direction;
    DebugDraw::Line(pos, tip, color, duration);
    const Quaternion look = Engine::Math::LookRotation(direction);
    // Turning 180 degrees points back along the shaft; `headAngle` then opens each head line to
    // one side.
    const Vector3 right = look * Engine::Math::Euler(0.0f, 180.0f + headAngle, 0.0f) * Engine::Math::Forward;
    const Vector3 left = look * Engine::Math::Euler(0.0f, 180.0f - headAngle, 0.0f) * Engine::Math::Forward;
    DebugDraw::Line(tip, tip + right * headLength, color, duration);
    DebugDraw::Line(tip, tip + left * headLength, color, duration);
}

} // namespace

void Util::ForGizmo(const Vector3& pos, const Vector3& direction, float arrowHeadLength, float arrowHeadAngle) {
    DrawArrow(pos, direction, Color{}, 0.0f, arrowHeadLength, arrowHeadAngle);
}

void Util::ForGizmo(const Vector3& pos, const Vector3& direction, const Color& color, float arrowHeadLength,
                    float arrowHeadAngle) {
    DrawArrow(pos, direction, color, 0.0f, arrowHeadLength, arrowHeadAngle);
}

void Util::ForDebug(const Vector3& pos, const Vector3& direction, const Color& color, float duration,
                    float arrowHeadLength, float arrowHeadAngle) {
    DrawArrow(pos, direction, color, duration, arrowHeadLength, arrowHeadAngle);
}

Engine::Vector2 Util::ActualSize(const Engine::UI::RectTransform& trans, const Engine::UI::Canvas&) {
    // The layout pass already places rectangles in screen pixels, scaled by the canvas.
    const auto& rect = trans.ScreenRect();
    return {rect.width, rect.height};
}

} // namespace Utils
