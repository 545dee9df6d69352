/*
 * Ties the first-person view to the followed body: its aim state drives the lens and look speed,
 * and its renderers are switched off while this camera is live. A new follow target replaces the
 * aim subscription, and each aim status replaces the running tween. The tween callbacks work on
 * the lens value they find, so only one may run at a time.
 */
#include "Scripts/Core/CameraSystem/FirstPersonCameraController.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Core::CameraSystem {

using Entity::Characters::CharacterContext;
using Entity::Characters::Adapters::AimState;
using Entity::Characters::Adapters::AimStatus;

void FirstPersonCameraController::Start() {
    if (auto* camera = OptiqaVCam()) _fieldOfView = camera->FieldOfView();
}

// The subscription's callback captures this object, so it has to be dropped before the object goes
// away.
void FirstPersonCameraController::OnDestroy() {
    if (_disposable) _disposable->Dispose();
    _motion.Kill();
}

// The old subscription goes first, so a target that is no character, or has no aim controller,
// leaves the camera listening to nobody.
void FirstPersonCameraController::OnSetFollowTarget() {
    if (_disposable) _disposable->Dispose();
    _disposable.reset();
    auto* body = dynamic_cast<CharacterContext*>(CameraTargetEntity());
    if (!body) return;
    auto* adapter = body->CurrentAdapter.Get();
    auto* aim = adapter ? adapter->AimController.Get() : nullptr;
    if (!aim || !aim->TargetAim()) return;
    _disposable = aim->TargetAim()->Subscribe([this](const AimStatus& status) { OnAim(status); });
}

// Going live hides the body and leaving shows it again, hence the negated state. The hands are
// only switched off here, never on.
void FirstPersonCameraController::OnSetActive(bool state) {
    if (!state)
        if (auto* hands = FPVHands.Get()) hands->GetGameObject().SetActive(false);
    auto* body = dynamic_cast<CharacterContext*>(CameraTargetEntity());
    if (!body) return;
    for (const auto& renderer : body->BodyRenders)
        if (renderer) renderer->SetEnabled(!state);
}

void FirstPersonCameraController::OnAim(AimStatus status) {
    _motion.Kill();
    const bool sniper = status.State == AimState::Sniper;
    _motion = Engine::Tween::Tweens::FromTo(0.0f, 1.0f, AIM_TWEEN_TIME, [this, sniper](float t) {
                  sniper ? OnSniperEnable(t) : OnAimDisable(t);
              }).SetLink(DestroyToken());
}

void FirstPersonCameraController::OnSniperEnable(float t) {
    if (auto* camera = OptiqaVCam()) {
        const float fov = camera->FieldOfView();
        camera->SetFieldOfView(fov + Engine::Math::Clamp01(t) * (SNIPER_FOV - fov));
    }
    _sensetivity = SNIPER_SENSETIVITY;
}

void FirstPersonCameraController::OnAimDisable(float t) {
    if (auto* camera = OptiqaVCam()) {
        const float fov = camera->FieldOfView();
        camera->SetFieldOfView(fov + Engine::Math::Clamp01(t) * (_fieldOfView - fov));
    }
    _sensetivity = 1;
}

void FirstPersonCameraController::Reflect(Engine::TypeBuilder<FirstPersonCameraController>& b) {
    b.Base<CameraController>()
        .Field("FPVHands", &FirstPersonCameraController::FPVHands)
        .Field("ItemAnimation", &FirstPersonCameraController::ItemAnimation);
}

} // namespace Core::CameraSystem
