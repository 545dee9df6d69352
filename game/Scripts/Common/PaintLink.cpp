/*
 * Limits decals with one flag and one reusable tween: HandleDecal sets _isActive and restarts the
 * tween, whose end clears the flag through Callback. OnEnable builds the tween and OnDisable kills
 * it, so painting works only between the two.
 */
#include "Scripts/Common/PaintLink.h"

#include "engine/decals/DecalPainter.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Common {

PaintLink* PaintLink::Find() {
    // With no painter in the scene, the first call goes through Instance and sets _missReported;
    // the next stops here. Once a painter appears, the search finds it and the flag is cleared
    // below.
    if (!InstanceIsNotNull() && _missReported && !Engine::SceneManager::FindObjectOfType<PaintLink>(true))
        return nullptr;
    PaintLink* found = Instance();
    _missReported = found == nullptr;
    return found;
}

void PaintLink::OnEnable() {
    _isEnabled = true;
    // A window cut short by a disable must not keep the painter shut.
    _isActive = false;
    _tween.Kill();
    // Without SetAutoKill(false) the tween would be gone after its first run and Restart could not
    // reuse it for later decals.
    _tween = Engine::Tween::Tweens::DelayedCall(_delay, [this] { Callback(); })
                 .SetUnscaled()
                 .SetAutoKill(false)
                 .SetLink(DestroyToken());
    _tween.Pause();
    if (!_decal) _decal = GetComponent<Engine::Decals::DecalPainter>();
    if (const Engine::Decals::DecalPainter* decal = _decal.Get()) _defaultColor = decal->DefaultStyle().Tint;
}

void PaintLink::OnDisable() {
    _tween.Kill();
    _isEnabled = false;
    _isActive = false;
}

void PaintLink::HandleDecal(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    // Requests inside the window are dropped, not queued: with a delay of 1, a decal at 0 s makes
    // a request at 0.4 s vanish.
    if (_isActive || !_isEnabled) return;
    _isActive = true;
    if (Engine::Decals::DecalPainter* decal = _decal.Get())
        decal->PaintOnSurface(position, rotation * Engine::Math::Forward, _paintDistance, _paintLayers);
    _tween.Restart();
}

void PaintLink::ChangeColor(bool isGreen) {
    Engine::Decals::DecalPainter* decal = _decal.Get();
    if (!decal) return;
    if (isGreen) {
        decal->Modifiers().clear();
        return;
    }
    // Edits a copy and writes it back, so the style's other fields keep their values.
    Engine::Decals::DecalStyle style = decal->DefaultStyle();
    style.Tint = _defaultColor;
    decal->SetDefaultStyle(style);
}

void PaintLink::Reflect(Engine::TypeBuilder<PaintLink>& b) {
    b.Field("_decal", &PaintLink::_decal)
        .Field("_delay", &PaintLink::_delay)
        .Field("_paintDistance", &PaintLink::_paintDistance)
        .Field("_paintLayers", &PaintLink::_paintLayers);
}

} // namespace Common
