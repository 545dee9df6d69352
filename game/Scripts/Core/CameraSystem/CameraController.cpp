/*
 * Feeds player input to the virtual camera's aim and moves the follow point and audio listener
 * along with the followed entity. Inject supplies the input and Init connects the aim, which then
 * pulls its values through GetAxisValue. Position updates come from the caller through
 * UpdateFollowPos and need a target set beforehand.
 */
#include "Scripts/Core/CameraSystem/CameraController.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace Core::CameraSystem {

void CameraController::Inject(Engine::Di::IObjectResolver& resolver) {
    _inputService = resolver.Resolve<Services::Input::IInputService>();
}

void CameraController::Init() {
    Engine::Cameras::VirtualCamera* camera = _optiqaVirtualCamera.Get();
    _optiqaPov = camera ? camera->GetComponent<Engine::Cameras::PanTiltAim>() : nullptr;
    if (!_optiqaPov) {
        // Only look input is lost here; following, priority and field of view do not need the aim.
        Engine::Log::Error("Camera " + GetGameObject().Name() + " has no pan/tilt aim on its virtual camera");
        return;
    }
    _optiqaPov->HorizontalAxis().SetInputAxisProvider(0, this);
    _optiqaPov->VerticalAxis().SetInputAxisProvider(1, this);
}

void CameraController::SetFov(float amout, float duration) {
    _fovTween.Kill();
    Engine::Cameras::VirtualCamera* camera = _optiqaVirtualCamera.Get();
    if (!camera) return;
    // The tween's callbacks hold a handle, not the raw pointer, since the camera may be destroyed
    // while the tween runs; the getter then gives 0 and the setter does nothing.
    Engine::Handle<Engine::Cameras::VirtualCamera> handle = camera;
    _fovTween = Engine::Tween::Tweens::To([handle] { return handle ? handle->FieldOfView() : 0.0f; },
                                          [handle](float v) {
                                              if (handle) handle->SetFieldOfView(v);
                                          },
                                          amout, duration)
                    .SetLink(DestroyToken());
}

float CameraController::GetAxisValue(int axis) {
    switch (axis) {
    // Before an input service is injected the axes read 0, so the camera stays still and does not
    // fail.
    case 0: return _inputService ? _inputService->GetAxis("Mouse X") * _sensetivity : 0;
    case 1: return _inputService ? _inputService->GetAxis("Mouse Y") * _sensetivity : 0;
    case 2: return _inputService ? _inputService->GetAxis("Scroll Wheel") : 0;
    default: throw Engine::ArgumentException("Axis exception " + std::to_string(axis), "axis");
    }
}

void CameraController::UpdateFollowPos(bool force) {
    Entity::LifeEntity* target = _currentEntityTarget.Get();
    if (!target) return;
    Engine::Transform* root = target->CameraTargetRoot();
    // An inactive target keeps the last position: if the root was last read at (3, 0, 5), the
    // follow point stays there until the target is active again or `force` is set. Before any
    // read, _lastPos is the origin.
    if (root && (target->TargetIsActive() || force)) _lastPos = root->Position();
    if (Engine::Transform* point = _camTarget.Get()) point->SetPosition(_lastPos);
    UpdateAudioListener();
    // Runs over a copy, so a handler may add to or remove from OnPosUpdate without breaking the
    // loop; such changes count from the next update.
    const auto handlers = OnPosUpdate;
    for (const auto& handler : handlers) handler();
}

void CameraController::SetFollowTarget(Entity::LifeEntity* target) {
    // Stored before the hook, so an override already sees the new target through
    // CameraTargetEntity.
    _currentEntityTarget = target;
    OnSetFollowTarget();
}

void CameraController::SetVCamActive(bool state) {
    if (auto* camera = _optiqaVirtualCamera.Get()) camera->SetPriority(state ? ACTIVE_PRIORITY : INACTIVE_PRIORITY);
    OnSetActive(state);
}

void CameraController::UpdateAudioListener() {
    Engine::Transform* listener = _audioListener.Get();
    Entity::LifeEntity* target = _currentEntityTarget.Get();
    Engine::Transform* root = target ? target->CameraTargetRoot() : nullptr;
    if (!listener || !root) return;
    // The offset follows the camera's rotation, not the entity's. With a forward of (0, 0, 1) and
    // the root at z 10, the listener sits at z 7.5 and takes the camera's orientation.
    const Engine::Vector3 forward = GetTransform().Rotation() * Engine::Math::Forward;
    listener->SetPosition(root->Position() - forward * LISTENER_BACK_OFFSET);
    Engine::Audio::AudioSystem::SetListenerPose(listener->Position(), GetTransform().Rotation());
}

void CameraController::Reflect(Engine::TypeBuilder<CameraController>& b) {
    b.Field("_camTarget", &CameraController::_camTarget)
        .Field("_optiqaVirtualCamera", &CameraController::_optiqaVirtualCamera);
}

} // namespace Core::CameraSystem
