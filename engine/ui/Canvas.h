#pragma once
// The root of a UI tree drawn over the screen. Its children (with RectTransforms) are placed inside the
// whole screen; canvases draw by ascending SortingOrder (then in the order they were enabled), and a
// later one lies on top for hit tests as well. A Canvas below another Canvas is an ordinary part of that
// tree (its own settings are ignored).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

/// How canvas units map to screen pixels.
enum class CanvasScaleMode : std::uint8_t {
    /// One unit is ScaleFactor pixels whatever the screen size.
    ConstantPixelSize,
    /// Units follow the reference resolution: the scale is blended (in log space) between
    /// width / reference width and height / reference height by MatchWidthOrHeight.
    ScaleWithScreenSize,
};

class Canvas final : public Component {
public:
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    /// The screen size the layout was designed for, in canvas units.
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
    /// 0 matches the width, 1 the height, values between blend.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = Math::Clamp01(m); }
    /// Pixels per unit in ConstantPixelSize mode.
    float ConstantScaleFactor() const { return _scaleFactor; }
    void SetConstantScaleFactor(float f) { _scaleFactor = f; }
    /// Higher orders draw later (on top).
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Pixels per canvas unit on a screen of the given size.
    float ScaleFactorFor(Vector2 screenSize) const;
    /// Whether this canvas heads its own tree (it has no Canvas above it).
    bool IsRootCanvas() const;
    /// Increasing number that orders canvases of equal sorting order (set when enabled).
    std::uint64_t EnableSerial() const { return _enableSerial; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& b);

private:
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1920, 1080};
    float _matchWidthOrHeight = 0.5f;
    float _scaleFactor = 1;
    int _sortingOrder = 0;
    std::uint64_t _enableSerial = 0;
};

} // namespace Engine::UI
