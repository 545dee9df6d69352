/*
 * Turns the drag button into a physics hold. OnInput only sets a flag; FixedTick then sweeps
 * through TryGrab, with DragInteractor as the visitor, until a handle is accepted. From then on
 * Tick changes the hold distance, FixedUpdate drives the body and PostLateTick recomputes the hold
 * point. Grabs and releases are reported through DragStatus, which the service uses to show or
 * hide the distance control. PostInitialize must run first, because it supplies the camera
 * transform from which the hold point is computed.
 */
#include "Scripts/Core/Services/DragInteractionService.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"
#include "Scripts/Utils/Constants/InputConsts.h"

#include "engine/core/Time.h"
#include "engine/rigging/RigMath.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Core::Services {

using namespace Entity::InteractionLogic;

// ---- DragInteractor ----

DragInteractor::DragInteractor(std::shared_ptr<IRayCastService> rayCastService,
                               std::shared_ptr<IDragInteractionData> data)
    : _rayCastService(std::move(rayCastService)), _data(std::move(data)) {}

DragInteractor::~DragInteractor() {
    // A handle still held must not keep a listener that is going away.
    if (auto* interaction = _currentInteraction.Get()) interaction->AttachInteractor(nullptr);
}

DragInteractor::ResultMeta DragInteractor::Accept(GlobalCharacterDamageInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

DragInteractor::ResultMeta DragInteractor::Accept(DragInteraction& interaction, CallMeta& meta) {
    // A handle without a body has nothing to carry; the sweep looks further.
    if (!interaction.Rigidbody()) return StaticInteractionResultMeta::Default;
    // Any earlier hold ends first, so its handle loses this listener and DragStatus sends false
    // before the true of the new hold.
    Release();
    interaction.AttachInteractor(this);
    _currentInteraction = &interaction;
    _inDrag = true;
    // The hit distance starts PlaneDist ahead of the camera, while the hold point is measured from
    // the camera itself: a hit at 4 with a PlaneDist of 0.5 is held at 4.5.
    _currentDist = meta.Distance + _rayCastService->PlaneDist();
    // Must come after the new distance is set and before OnBeginDrag, which receives the resulting
    // point.
    UpdateTarget();
    interaction.OnBeginDrag(_targetPos);
    interaction.EnableOutline();
    _dragStatus.Execute(true);
    return StaticInteractionResultMeta::InteractedBlocked;
}

DragInteractor::ResultMeta DragInteractor::Accept(EnviromentProjectileInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::InteractedBlocked;
}

DragInteractor::ResultMeta DragInteractor::Accept(EntityDamagable&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

DragInteractor::ResultMeta DragInteractor::Accept(EntityDestroyInteractable&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

DragInteractor::ResultMeta DragInteractor::Accept(PlayerInputInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

void DragInteractor::UpdateTarget() {
    Engine::Transform* reference = _reference.Get();
    // Without a camera transform the last hold point is kept.
    if (!reference) return;
    _targetPos = reference->Position() + reference->Rotation() * Engine::Math::Forward * _currentDist;
}

void DragInteractor::FixedUpdate(float delta) {
    if (!_inDrag) return;
    DragInteraction* interaction = _currentInteraction.Get();
    Engine::Physics::Rigidbody* body = interaction ? interaction->Rigidbody() : nullptr;
    // Covers both a destroyed handle and a handle that has lost its body.
    if (!body) {
        Release();
        return;
    }
    UpdateTarget();
    const Engine::Quaternion rotation = body->Rotation();
    // Takes the shortest turn from the body's up axis to world up and applies it on top of the
    // current rotation. A body leaning 30 degrees gets a goal with that lean undone, not a reset
    // to a fixed orientation.
    const Engine::Quaternion upright =
        Engine::Rigging::FromToRotation(rotation * Engine::Math::Up, Engine::Math::Up) * rotation;
    interaction->Drag(_targetPos, upright, delta, _data->Drive());
}

void DragInteractor::Release() {
    if (!_inDrag) return;
    // Cleared before the calls below, so a Release that comes back in through one of them returns
    // at once and false is sent a single time.
    _inDrag = false;
    if (DragInteraction* interaction = _currentInteraction.Get()) {
        interaction->OnEndDrag();
        interaction->DisableOutline();
        interaction->AttachInteractor(nullptr);
    }
    _currentInteraction = nullptr;
    _dragStatus.Execute(false);
}

void DragInteractor::Dispose() {
    // Comes before the command is disposed, so subscribers still get the final false.
    Release();
    _dragStatus.Dispose();
}

// ---- DragInteractionService ----

DragInteractionService::DragInteractionService(
    std::shared_ptr<CameraSystem::ICameraService> camera, std::shared_ptr<IRayCastService> rayCastService,
    std::shared_ptr<ILineDrawService> lineDrawService,
    std::shared_ptr<InputSystem::IPlayerSpawnService> playerSpawnService,
    std::shared_ptr<Input::IInputService> inputService,
    std::shared_ptr<Ui::Sandbox::PlayerInput::PlayerInputView> playerInputView,
    std::shared_ptr<IDragInteractionData> data)
    : _camera(std::move(camera)), _rayCastService(std::move(rayCastService)),
      _lineDrawService(std::move(lineDrawService)), _playerSpawnService(std::move(playerSpawnService)),
      _inputService(std::move(inputService)), _playerInputView(std::move(playerInputView)), _data(std::move(data)),
      _interactor(std::make_unique<Services::DragInteractor>(_rayCastService, _data)) {}

void DragInteractionService::PostInitialize() {
    if (Engine::Component* brain = _camera->CurrentBrain()) _cameraTransform = &brain->GetTransform();
    _interactor->SetReference(_cameraTransform.Get());
    Engine::Rx::AddTo(
        _inputService->ObserveGetAxis(Utils::Constants::InputConsts::DISTANCE_CHANGE).Subscribe([this](float value) {
            _delta = value;
        }),
        _compositeDisposable);
    Engine::Rx::AddTo(_interactor->DragStatus().Subscribe([this](bool held) { ShowDistanceControl(held); }),
                      _compositeDisposable);
    // DragStatus reports only changes, so the initial hidden state has to be set by hand.
    ShowDistanceControl(false);
}

// At 50 m, with axis 1, speed 10 and a 0.02 s frame, the distance becomes 50.2 m. It also runs
// while idle, which does no harm because a grab overwrites the distance.
void DragInteractionService::Tick() {
    const float dist = _interactor->CurrentDist() + _delta * _data->DistanceSpeed() * Engine::Time::DeltaTime();
    const float nearest = _rayCastService->PlaneDist();
    // The inner max keeps the upper bound at or above the lower one, which std::clamp requires,
    // even if MaxDistance is tuned below PlaneDist.
    _interactor->SetCurrDist(std::clamp(dist, nearest, std::max(nearest, _data->MaxDistance())));
}

void DragInteractionService::FixedTick() {
    // The drive comes before the grab attempt, so a body grabbed in this step is first driven in
    // the next one.
    _interactor->FixedUpdate(Engine::Time::FixedDeltaTime());
    if (_tryInteract) TryGrab();
}

void DragInteractionService::TryGrab() {
    auto* controller = _playerSpawnService->PlayerCharacterAdapter();
    Entity::Characters::CharacterContext* body = controller ? controller->CurrentContext() : nullptr;
    // The request stays set while the player has no body, so the attempt repeats on later steps.
    if (!body) return;
    _rayCastService->SphereCastRayInteract(_data->GrabRadius(), true, *_interactor, _data->MaxDistance(), body->Uid());
    // InDrag shows whether the sweep ended in a grab; after a miss the flag stays set and the next
    // physics step tries again.
    if (_interactor->InDrag()) _tryInteract = false;
}

void DragInteractionService::PostLateTick() { _interactor->UpdateTarget(); }

void DragInteractionService::OnInput(bool stat) {
    _inputStatus.SetValue(stat);
    // A press during a hold only drops it. The next grab needs a release and another press,
    // because the flag is cleared here as well.
    if (_interactor->InDrag() || !stat) {
        _interactor->Release();
        _tryInteract = false;
        return;
    }
    _tryInteract = true;
}

void DragInteractionService::ShowDistanceControl(bool show) {
    if (_playerInputView) _playerInputView->SetDistanceChangeVisible(show);
}

void DragInteractionService::Dispose() {
    // Goes first, while the status subscription is still alive, so dropping a hold also hides the
    // distance control.
    _interactor->Dispose();
    _compositeDisposable.Dispose();
    _inputStatus.Dispose();
}

} // namespace Core::Services
