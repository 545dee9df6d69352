/*
 * Works out a canvas's pixel scale, tells whether it heads its tree, and registers it with
 * UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiEnumNames.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace Engine::UI {

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor;
    // A size of zero or less has no usable logarithm, so the scale falls back to 1.
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    // Blending in log space makes a screen twice as wide and half as high come out at scale 1 for 0.5.
    const float logW = std::log2(screenSize.x / _referenceResolution.x);
    const float logH = std::log2(screenSize.y / _referenceResolution.y);
    // For a 3840x1080 screen, a 1920x1080 reference and a blend of 0.5, the logs are 1 and 0,
    // giving 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * _matchWidthOrHeight);
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    static std::uint64_t serial = 0;
    // Enabling again takes a new, higher serial, so the canvas moves above others of equal sorting
    // order.
    _enableSerial = ++serial;
    UiSystem::RegisterCanvas(*this);
}

void Canvas::OnDisable() { UiSystem::UnregisterCanvas(*this); }

void Canvas::Reflect(TypeBuilder<Canvas>& b) {
    b.Field("ScaleMode", &Canvas::_scaleMode)
        .Field("ReferenceResolution", &Canvas::_referenceResolution)
        .Field("MatchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("ScaleFactor", &Canvas::_scaleFactor)
        .Field("SortingOrder", &Canvas::_sortingOrder);
}

} // namespace Engine::UI
