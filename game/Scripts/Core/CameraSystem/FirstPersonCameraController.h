#pragma once
// The first-person camera: the view from the body's head, with the first-person hands. While live it
// hides the followed body's renderers. Aiming with a sniper item narrows the lens to 10° and slows
// the look to a quarter; any other aim state restores the lens read at the first frame.
#include "Scripts/Core/CameraSystem/CameraController.h"
#include "Scripts/Core/CameraSystem/FirstPersonHands.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/rx/IDisposable.h"

namespace Core::CameraSystem {

class FirstPersonCameraController final : public CameraController {
public:
    static constexpr float SNIPER_FOV = 10;
    static constexpr float SNIPER_SENSETIVITY = 0.25f;
    static constexpr float AIM_TWEEN_TIME = 0.5f;

    FirstPersonCameraController() = default;
    FirstPersonCameraController(const FirstPersonCameraController& other)
        : CameraController(other), FPVHands(other.FPVHands), ItemAnimation(other.ItemAnimation) {}

    void Start() override;
    void OnDestroy() override;

    Engine::Handle<FirstPersonHands> FPVHands;
    /// Plays the held items' first-person clips.
    Engine::Handle<Engine::Anim::LegacyAnimation> ItemAnimation;

    static void Reflect(Engine::TypeBuilder<FirstPersonCameraController>& b);

protected:
    void UpdateAudioListener() override { CameraController::UpdateAudioListener(); }
    void OnSetFollowTarget() override;
    void OnSetActive(bool state) override;

private:
    void OnAim(Entity::Characters::Adapters::AimStatus status);
    void OnSniperEnable(float t);
    void OnAimDisable(float t);

    Engine::Rx::DisposablePtr _disposable;
    Engine::Tween::TweenHandle _motion;
    float _fieldOfView = 60;
};

} // namespace Core::CameraSystem
