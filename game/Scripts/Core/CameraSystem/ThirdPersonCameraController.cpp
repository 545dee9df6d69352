/*
 * Keeps the follow distance, dampings and lens of the third-person view in step with the followed
 * entity and its aim state. The template's values are read once and serve as the base that later
 * changes start from or return to. A new follow target sets the distance and renews the aim
 * subscription; each aim status then starts a tween whose steps go through one shared easing
 * method.
 */
#include "Scripts/Core/CameraSystem/ThirdPersonCameraController.h"

#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Core::CameraSystem {

using Entity::Characters::CharacterContext;
using Entity::Characters::Adapters::AimState;
using Entity::Characters::Adapters::AimStatus;

void ThirdPersonCameraController::Start() { ReadBaseValues(); }

// Runs its body once, from whichever caller comes first. A second read could take values already
// changed by a tween or by an entity's extra distance as the base. Without a camera or follow body
// the member defaults stay.
void ThirdPersonCameraController::ReadBaseValues() {
    if (_baseRead) return;
    _baseRead = true;
    Engine::Cameras::VirtualCamera* camera = OptiqaVCam();
    _followBody = camera ? camera->GetComponent<Engine::Cameras::DistanceFollowBody>() : nullptr;
    if (camera) _fieldOfView = camera->FieldOfView();
    if (auto* body = _followBody.Get()) {
        _baseCameraDistance = body->CameraDistance;
        _damping = {body->SidewaysDamping, body->DepthDamping};
    }
}

void ThirdPersonCameraController::OnDisable() {
    if (_disposable) _disposable->Dispose();
    _disposable.reset();
    _motion.Kill();
}

void ThirdPersonCameraController::OnSetFollowTarget() {
    // A target may be set before the first frame, and both the distance below and the Default aim
    // state need the base values.
    ReadBaseValues();
    if (_disposable) _disposable->Dispose();
    _disposable.reset();
    Entity::LifeEntity* target = CameraTargetEntity();
    if (auto* body = dynamic_cast<CharacterContext*>(target)) {
        auto* adapter = body->CurrentAdapter.Get();
        auto* aim = adapter ? adapter->AimController.Get() : nullptr;
        if (aim && aim->TargetAim())
            _disposable = aim->TargetAim()->Subscribe([this](const AimStatus& status) { OnAim(status); });
    }
    // Computed from the base, so extras do not add up over targets: with a base of 3, an extra of
    // 1.5 gives 4.5, and a following target without extra gives 3 again. A null target also gets
    // the plain base.
    if (auto* follow = _followBody.Get())
        follow->CameraDistance = _baseCameraDistance + (target ? target->AdditionalCameraDistance() : 0);
}

void ThirdPersonCameraController::OnAim(AimStatus status) {
    // Two live tweens would pull the same dampings and lens toward different goals.
    _motion.Kill();
    const AimState state = status.State;
    _motion = Engine::Tween::Tweens::FromTo(0.0f, 1.0f, AIM_TWEEN_TIME, [this, state](float t) {
                  switch (state) {
                  case AimState::Aim:
                      Approach(t, Engine::Vector2(0), AIM_FOV);
                      _sensetivity = 1;
                      break;
                  case AimState::Sniper:
                      Approach(t, Engine::Vector2(0), SNIPER_FOV);
                      _sensetivity = SNIPER_SENSETIVITY;
                      break;
                  case AimState::Default:
                      Approach(t, _damping, _fieldOfView);
                      _sensetivity = 1;
                      break;
                  }
              }).SetLink(DestroyToken());
}

// The x of the damping pair is sideways and y is depth, as stored by ReadBaseValues. For a lens
// going from 50 to 40, a step at t = 0.5 gives 45, one at t = 0.8 gives 41, and t = 1 gives
// exactly 40.
void ThirdPersonCameraController::Approach(float t, const Engine::Vector2& damping, float fov) {
    t = Engine::Math::Clamp01(t);
    if (auto* follow = _followBody.Get()) {
        follow->SidewaysDamping += t * (damping.x - follow->SidewaysDamping);
        follow->DepthDamping += t * (damping.y - follow->DepthDamping);
    }
    if (auto* camera = OptiqaVCam()) camera->SetFieldOfView(camera->FieldOfView() + t * (fov - camera->FieldOfView()));
}

} // namespace Core::CameraSystem
