/*
 * Builds the brain and the two cameras under one holder object, then keeps one of the cameras
 * current. Each tick moves the current camera's follow point and then updates the brain by hand.
 * Bodies arrive through the tracked adapter and become the target of both cameras, while the
 * switch button, a body's death or a new adapter changes which camera is current. Handles are
 * checked at each use, so a missing prefab or component costs only its own part.
 */
#include "Scripts/Core/CameraSystem/CameraService.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::CameraSystem {

using Entity::Characters::CharacterContext;

namespace {
/// The child of the brain template that stands for the audio listener.
constexpr const char* AUDIO_LISTENER = "AudioListener";
} // namespace

CameraService::CameraService(std::shared_ptr<Data::ICameraMainData> cameraMainData,
                             std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                             std::shared_ptr<Services::Input::IInputService> inputService)
    : _cameraMainData(std::move(cameraMainData)), _resolver(std::move(resolver)),
      _inputService(std::move(inputService)) {}

void CameraService::Initialize() {
    _isThirdPerson.SetValue(true);
    InitializeCameras();
    // Made current before the switch so that SwitchTo reads the pan and tilt of this camera and
    // writes them back. With no current camera it would overwrite the starting angles with 0.
    _currentCameraController = _thirdVCam.Get();
    SetThirdPerson();
    _compositeDisposable.Add(
        _inputService->ObserveGetButtonDown(CAMERA_SWITCH).Subscribe([this](Engine::Rx::Unit) { SwitchCamera(); }));
}

void CameraService::InitializeCameras() {
    Engine::GameObject* holder = Engine::GameObject::Create(HOLDER_NAME);
    _cameraHolder = &holder->GetTransform();
    if (Engine::GameObject* brainPrefab = _cameraMainData->Brain()) {
        Engine::GameObject* brain = Engine::SceneManager::Instantiate(*brainPrefab, _cameraHolder.Get());
        _brain = brain->GetComponent<Engine::Cameras::CameraBrain>();
        // Without this child the listener handle stays empty and the controllers skip the listener
        // update.
        if (Engine::Transform* listener = brain->GetTransform().Find(AUDIO_LISTENER)) _audioListener = listener;
    }
    if (!_brain) Engine::Log::Error("CameraMainData.Brain has no CameraBrain");
    _fpvVCam = CreateController<FirstPersonCameraController>(_cameraMainData->FirstPersonPrefab(), "FirstPersonPrefab");
    _thirdVCam =
        CreateController<ThirdPersonCameraController>(_cameraMainData->ThirdPersonPrefab(), "ThirdPersonPrefab");
    if (auto* fpv = _fpvVCam.Get()) fpv->SetAudioListener(_audioListener.Get());
    if (auto* tpv = _thirdVCam.Get()) tpv->SetAudioListener(_audioListener.Get());
}

template <class T>
T* CameraService::CreateController(Engine::GameObject* prefab, const char* what) {
    T* controller = nullptr;
    if (prefab) controller = Engine::SceneManager::Instantiate(*prefab, _cameraHolder.Get())->GetComponent<T>();
    if (!controller) {
        Engine::Log::Error(std::string("CameraMainData.") + what + " has no camera controller");
        return nullptr;
    }
    // Injection goes before Init, because Init makes the controller the input source of the aim
    // and its axis reads need the input service. The camera then waits at the inactive priority
    // until SwitchTo raises it.
    _resolver->Inject(*controller);
    controller->Init();
    controller->SetVCamActive(false);
    return controller;
}

void CameraService::Tick() {
    // The follow point moves before the brain updates, so the brain works from this frame's
    // position.
    if (auto* current = _currentCameraController.Get()) current->UpdateFollowPos(false);
    UpdateBrain();
}

// Repeats the whole step late in the frame, to take in movement made since Tick.
void CameraService::PostLateTick() { Tick(); }

void CameraService::UpdateBrain() {
    if (auto* brain = _brain.Get()) brain->ManualUpdate();
}

// Carries the view direction across: if the old camera looks at pan 90, tilt 10, the new one
// starts at pan 90, tilt 10. A null target lowers the old camera and leaves none current.
void CameraService::SwitchTo(CameraController* target) {
    float pan = 0, tilt = 0;
    if (CameraController* current = _currentCameraController.Get()) {
        current->SetVCamActive(false);
        if (auto* pov = current->OptiqaPov()) {
            pan = pov->HorizontalAxis().Value;
            tilt = pov->VerticalAxis().Value;
        }
    }
    _currentCameraController = target;
    if (!target) return;
    // Tick moves only the current camera, so this one's follow point may be out of date. Forcing
    // it places the point on the entity even while that is inactive.
    target->UpdateFollowPos(true);
    if (auto* pov = target->OptiqaPov()) {
        pov->HorizontalAxis().Value = pan;
        pov->VerticalAxis().Value = tilt;
    }
    // Raised last, once position and angles are set, so the camera does not go live with its old
    // view.
    target->SetVCamActive(true);
}

void CameraService::SetThirdPerson() {
    SwitchTo(_thirdVCam.Get());
    // Changed after the switch, so whoever reacts to the value finds the new camera already
    // current.
    _isThirdPerson.SetValue(true);
}

void CameraService::SetFirstPerson() {
    // A dead body keeps the camera in third person, and the switch button then changes nothing.
    // With no body yet, first person is allowed.
    if (CharacterContext* body = _currentContext.Get(); body && body->Health().IsDeath()) return;
    SwitchTo(_fpvVCam.Get());
    _isThirdPerson.SetValue(false);
}

void CameraService::SwitchCamera() {
    if (IsThirdPerson()) SetFirstPerson();
    else SetThirdPerson();
    // Updates the brain at once, so the switch does not wait for the next tick.
    UpdateBrain();
}

void CameraService::SetTrackedAdapter(Entity::Characters::Adapters::PlayerCharacterAdapter* adapter) {
    // The subscription lasts until the service is disposed; a null adapter only brings back third
    // person.
    if (adapter && adapter->ContextChanged())
        _compositeDisposable.Add(
            adapter->ContextChanged()->Subscribe([this](CharacterContext* body) { OnContextChanged(body); }));
    SetThirdPerson();
}

void CameraService::OnContextChanged(CharacterContext* body) {
    // A null body is ignored, so the previous body and target stay in place.
    if (!body) return;
    _currentContext = body;
    // Tied to the body's destroy token, so the death subscription ends with the body it watches.
    Engine::Rx::AddTo(body->Health().OnDeath().Subscribe([this] { SetThirdPerson(); }), body->DestroyToken());
    SetTrackedTarget(body);
}

void CameraService::SetTrackedTarget(Entity::LifeEntity* target) {
    // Both cameras get the target, not just the current one, because SwitchTo positions the new
    // camera from the target it already holds.
    if (auto* tpv = _thirdVCam.Get()) tpv->SetFollowTarget(target);
    if (auto* fpv = _fpvVCam.Get()) fpv->SetFollowTarget(target);
}

void CameraService::SetZoomStatus(bool status) {
    // Both lenses are tweened, so switching cameras keeps the zoom state; leaving zoom returns
    // each to its own normal field of view.
    if (auto* fpv = _fpvVCam.Get()) fpv->SetFov(status ? ZOOM_FOV : FIRST_PERSON_FOV, ZOOM_TIME);
    if (auto* tpv = _thirdVCam.Get()) tpv->SetFov(status ? ZOOM_FOV : THIRD_PERSON_FOV, ZOOM_TIME);
}

void CameraService::Dispose() {
    _isThirdPerson.Dispose();
    _compositeDisposable.Dispose();
}

} // namespace Core::CameraSystem
