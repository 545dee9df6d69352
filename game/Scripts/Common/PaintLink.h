#pragma once
// The scene's one blood-decal painter: paints at most one decal per delay window (real time), on the
// surface that a ray from the asked position along the asked rotation's forward meets within
// _paintDistance (blood lands on what it flies at).
#include "Scripts/Utils/Singleton.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/TweenHandle.h"

namespace Engine::Decals {
class DecalPainter;
}

namespace Common {

class PaintLink : public Utils::Singleton<PaintLink> {
public:
    /// The scene's painter for callers that paint often: like Instance, but when the scene holds none
    /// the singleton's error is logged only on the first miss in a row, later misses answer null quietly.
    static PaintLink* Find();

    /// Paints a blood decal unless one was painted within the delay window.
    void HandleDecal(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    /// true: drops the painter's random-colour modifiers; false: back to its colour at enable.
    void ChangeColor(bool isGreen);

    /// Whether a decal was painted and its delay is running.
    bool IsActive() const { return _isActive; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<PaintLink>& b);

private:
    void Callback() { _isActive = false; }

    /// The painter; the one on this object when the template leaves it unset.
    Engine::Handle<Engine::Decals::DecalPainter> _decal;
    float _delay = 1;
    bool _isActive = false;
    Engine::Tween::TweenHandle _tween;
    Engine::Color _defaultColor{1, 1, 1, 1};
    bool _isEnabled = false;
    /// Longest ray from the asked position to the surface that takes the decal, metres.
    float _paintDistance = 2;
    /// Layers whose colliders take decals.
    int _paintLayers = -1;
    static inline bool _missReported = false;
};

} // namespace Common
