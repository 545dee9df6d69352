/*
 * Drives a bound body from three sources: the frame update, a physics-step coroutine and events
 * from input and camera. The frame update moves the aim target and feeds the movement machine, the
 * physics pass runs movement physics and hands the velocity to the animator, and events reach the
 * selected item or change the aim state. Awake builds the movement machine, which binding, view
 * changes and removal use without a null test, so it must run before them. A dead body stays bound
 * but idle until BeforeDestroy lowers the _binded flag.
 */
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"

#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/AnimationRigging/RigElementController.h"
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/InputSystem/PlayerInputDto.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Utils/Constants/AHash.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"

namespace Core::Entity::Characters::Adapters {

using Inventory::Items::ItemContext;

PlayerCharacterAdapter::PlayerCharacterAdapter(const PlayerCharacterAdapter& other)
    : BaseCharacterAdapter(other), GravyGun(other.GravyGun), Debug(other.Debug), _movementData(other._movementData),
      _capsuleColliderUtility(other._capsuleColliderUtility) {}

PlayerCharacterAdapter::PlayerCharacterAdapter() = default;
PlayerCharacterAdapter::~PlayerCharacterAdapter() = default;

void PlayerCharacterAdapter::Reflect(Engine::TypeBuilder<PlayerCharacterAdapter>& b) {
    b.Base<BaseCharacterAdapter>()
        .Field("_movementData", &PlayerCharacterAdapter::_movementData)
        .Field("_capsuleColliderUtility", &PlayerCharacterAdapter::_capsuleColliderUtility)
        .Field("GravyGun", &PlayerCharacterAdapter::GravyGun)
        .Field("Debug", &PlayerCharacterAdapter::Debug);
}

void PlayerCharacterAdapter::Inject(Engine::Di::IObjectResolver& resolver) {
    _rayCastService = resolver.Resolve<Services::IRayCastService>();
    _cameraService = resolver.Resolve<CameraSystem::ICameraService>();
}

void PlayerCharacterAdapter::Awake() {
    _rigidbody = GetComponent<Engine::Physics::Rigidbody>();
    if (!_movementData)
        Engine::Log::Error("Player controller " + GetGameObject().Name() +
                           " has no _movementData: it moves with the records' initial values (content error)");
    _movementFsm = std::make_unique<Player::MovementFSM::PlayerMovementStateMachine>(*this, _movementData);
    _capsuleColliderUtility.Initialize(GetGameObject());
    _capsuleColliderUtility.CalculateCapsuleColliderDimensions();
}

void PlayerCharacterAdapter::Start() {
    // OnViewChange dereferences the movement machine without a test, so this subscription relies
    // on Awake having built it.
    if (_cameraService)
        _disposables.Add(
            _cameraService->IsThirdPersonObservable().Subscribe([this](bool third) { OnViewChange(third); }));
}

void PlayerCharacterAdapter::OnDestroy() {
    _disposables.Dispose();
    // The input record is shared and can outlive this component, while its handlers capture
    // `this`, so they have to come off here.
    RemoveInputHandlers();
    if (_updateToken) _updateToken->Cancel();
}

void PlayerCharacterAdapter::BindPlayerInput(std::shared_ptr<InputSystem::PlayerInputDto> dto) {
    // The old handlers come off before the pointer is replaced, because their numbers belong to
    // the record that issued them.
    RemoveInputHandlers();
    _inputDto = std::move(dto);
    if (!_inputDto) return;
    _aimDownHandler = _inputDto->OnAimDown.Add([this] { AimDown(); });
    _actionHandler = _inputDto->OnAction.Add(
        [this](Actions::ActionKey key, Services::Input::InputKeyType type) { OnAction(key, type); });
    Engine::Rx::AddTo(_inputDto->OnActionGet.Subscribe(
                          [this](const InputSystem::ActionHeld& held) { OnActionGet(held.first, held.second); }),
                      DestroyToken());
}

void PlayerCharacterAdapter::RemoveInputHandlers() {
    if (!_inputDto) return;
    _inputDto->OnAimDown.Remove(_aimDownHandler);
    _inputDto->OnAction.Remove(_actionHandler);
    _aimDownHandler = _actionHandler = 0;
}

bool PlayerCharacterAdapter::HasLiveBody() const {
    CharacterContext* body = CurrentContext();
    // The three tests cover different moments: BeforeDestroy lowers the flag at removal, the
    // handle reads null once the body is destroyed, and death changes neither of those two.
    return _binded && body && !body->Health().IsDeath();
}

// Binding, in order: the base binding; the body's data; its root under the controller at the local
// origin; its ragdoll following the controller; its name; its legs stepping with the controller's
// body; the physics tool at GRAVY_GUN_INDEX; the death subscription; bound and announced; the
// physics-step loop; the root's rotation reset one frame later.
void PlayerCharacterAdapter::SetEntityContext(CharacterContext* body) {
    // A refused body ends the call before any of its parts is touched, so an earlier binding and
    // its loop carry on.
    if (!TryBindContext(body)) return;
    _data = body->CharacterData;
    if (Engine::Transform* root = body->CharacterController.Get()) {
        root->SetParent(&GetTransform());
        root->SetLocalPosition(Engine::Vector3(0));
    }
    if (auto* ragdoll = body->Ragdoll()) {
        ragdoll->TargetRoot = &GetTransform();
        if (AdapterData) ragdoll->SolverIterations = AdapterData->SolverIteration;
    }
    if (auto* balance = body->RagdollBehaviour.Get()) balance->KnockOutDistance = PLAYER_KNOCK_OUT_DISTANCE;
    body->GetGameObject().SetName(PLAYER_CONTEXT_NAME);
    if (auto* legs = body->Legs()) legs->StepBody = _rigidbody.Get();
    _movementFsm->ContextChanged(body);
    if (auto* inventory = body->Inventory.Get(); inventory && GravyGun)
        inventory->InsertItem(GravyGun->Model, GRAVY_GUN_INDEX, 0);
    // Tied to the body's token and not the controller's, so the subscription ends with this body
    // instead of piling up as bodies come and go.
    Engine::Rx::AddTo(body->Health().OnDeath().Subscribe([this] { OnContextDeath(); }), body->DestroyToken());
    _missingAimRig = false;
    // This looks only for the key. An entry that is present but null passes here and is caught by
    // the second test in MoveAimTarget.
    if (AnimationRigging::IRigProvider* rigs = body->RigProvider();
        !rigs || !rigs->Rigs().contains(AimController::AIM_RIG)) {
        _missingAimRig = true;
        Engine::Log::Error("Player body " + body->GetGameObject().Name() + " has no \"" + AimController::AIM_RIG +
                           "\" rig: its aim target stays put (content error)");
    }
    // AsyncUpdate leaves its loop as soon as it finds this flag down, so it has to be raised
    // before CreateFixedUpdate starts the loop.
    _binded = true;
    _movementFsm->ChangeState(*_movementFsm->IdlingState);
    OnContextSetup();
    CreateFixedUpdate();
    DelayedInit(DestroyToken()).Forget();
}

Engine::Async::Task<void> PlayerCharacterAdapter::DelayedInit(Engine::CancellationToken token) {
    co_await Engine::Async::NextFrame(token);
    // The body can be removed during the one-frame wait, so the flag and the handle are both
    // tested again after resuming.
    if (!_binded) co_return;
    if (CharacterContext* body = CurrentContext())
        if (Engine::Transform* root = body->CharacterController.Get()) root->SetLocalRotation(Engine::Math::Identity());
}

void PlayerCharacterAdapter::Update() {
    if (!HasLiveBody()) return;
    MoveAimTarget();
    _movementFsm->HandleInput();
    _movementFsm->Update();
}

void PlayerCharacterAdapter::OnTriggerEnter(Engine::Collider& other) {
    if (_movementFsm) _movementFsm->OnTriggerEnter(other);
}

void PlayerCharacterAdapter::OnTriggerExit(Engine::Collider& other) {
    if (_movementFsm) _movementFsm->OnTriggerExit(other);
}

void PlayerCharacterAdapter::UseAnimationAction(bool& canUseNow, IAnimationEntityAction* action) {
    _movementFsm->UseAnimationItem(canUseNow, action);
}

void PlayerCharacterAdapter::MoveAimTarget() {
    if (_missingAimRig || !_rayCastService) return;
    // The context is dereferenced without a test because Update calls this only after HasLiveBody
    // has confirmed a body.
    AnimationRigging::IRigProvider* rigs = CurrentContext()->RigProvider();
    if (!rigs) return;
    auto found = rigs->Rigs().find(AimController::AIM_RIG);
    if (found == rigs->Rigs().end() || !found->second) return;
    Engine::Transform* target = found->second->RigTarget.Get();
    if (!target) return;
    // At a frame time of 0.016 s t is 0.16, so the target covers 16% of the remaining distance.
    // From 0.1 s upward t is 1 and it lands on the point; unclamped, a frame of 0.25 s would give
    // 2.5 and overshoot.
    const float t = Engine::Math::Clamp01(Engine::Time::DeltaTime() * AIM_TARGET_SPEED);
    const Engine::Vector3 p = target->Position();
    target->SetPosition(p + (_rayCastService->CurrentHitPoint() - p) * t);
}

void PlayerCharacterAdapter::CreateFixedUpdate() {
    // Cancelling the old source before replacing it ends the loop of the earlier binding; two live
    // loops would run movement physics twice per step. The new source is linked to the destroy
    // token, so destroying the controller ends the loop as well.
    if (_updateToken && !_updateToken->IsCancellationRequested()) _updateToken->Cancel();
    _updateToken = Engine::CancellationSource::CreateLinked({DestroyToken()});
    AsyncUpdate(_updateToken->Token()).Forget();
}

Engine::Async::Task<void> PlayerCharacterAdapter::AsyncUpdate(Engine::CancellationToken token) {
    // Removal does not cancel the token: the lowered flag ends the loop at its next test. If
    // another body is bound before that test, the flag is up again and the cancelled token ends
    // this loop instead. Death ends neither, so the loop keeps turning while FixUpdate returns
    // early.
    while (!token.IsCancellationRequested() && _binded) {
        FixUpdate();
        co_await Engine::Async::WaitForEndOfPhysicsStep(token);
    }
}

void PlayerCharacterAdapter::FixUpdate() {
    if (!HasLiveBody()) return;
    CharacterContext* body = CurrentContext();
    _movementFsm->PhysicsUpdate();
    Engine::Physics::Rigidbody* rb = _rigidbody.Get();
    if (!rb) return;
    // The inverse rotation brings the velocity into the controller's own axes, and normalising
    // keeps only its direction. With a yaw of 90 degrees that turns local z onto world x, a
    // velocity of (3, 0, 0) becomes (0, 0, 3) and then (0, 0, 1), so the animator gets X 0 and Y
    // 1. Vertical speed counts in the length: a local (3, 4, 0) gives X 0.6.
    const Engine::Vector3 local = Engine::Math::Normalize(glm::inverse(GetTransform().Rotation()) * rb->Velocity());
    if (auto* animator = body->CharacterAnimator.Get())
        if (auto* anim = animator->Animator.Get()) {
            anim->SetFloat(Utils::Constants::AHash::PlayerVelocityX, local.x);
            // The animator's Y parameter takes the local z axis, not the vertical one.
            anim->SetFloat(Utils::Constants::AHash::PlayerVelocityY, local.z);
        }
}

Engine::Vector3 PlayerCharacterAdapter::GetVel() const {
    Engine::Physics::Rigidbody* rb = _rigidbody.Get();
    return rb ? rb->Velocity() : Engine::Vector3(0);
}

ItemContext* PlayerCharacterAdapter::SelectedItemOfLiveBody() const {
    if (!HasLiveBody()) return nullptr;
    Inventory::BaseInventory* inventory = CurrentContext()->Inventory.Get();
    return inventory ? inventory->SelectedItem() : nullptr;
}

void PlayerCharacterAdapter::OnAction(Actions::ActionKey key, Services::Input::InputKeyType type) {
    ItemContext* item = SelectedItemOfLiveBody();
    if (!item) return;
    // Other press types do nothing here; held keys reach the item through OnActionGet.
    if (type == Services::Input::InputKeyType::GetUp) item->InputUp(key);
    else if (type == Services::Input::InputKeyType::GetDown) item->InputDown(key);
}

void PlayerCharacterAdapter::OnActionGet(Actions::ActionKey key, bool held) {
    if (ItemContext* item = SelectedItemOfLiveBody()) item->OnInput(key, held);
}

void PlayerCharacterAdapter::AimDown() {
    if (HasLiveBody()) SetAimState(AimState::Default);
}

void PlayerCharacterAdapter::SetAimState(AimState state) {
    // In first person OnViewChange has already raised the movement's aim flag, and this test keeps
    // a Default request from lowering it.
    if (_isThirdPersonView && _movementFsm) _movementFsm->OnAimingChange(state != AimState::Default);
    if (auto* aim = AimController.Get()) aim->SetAimState(state);
}

void PlayerCharacterAdapter::OnViewChange(bool isThirdPerson) {
    _isThirdPersonView = isThirdPerson;
    _movementFsm->ReusableData.IsThirdPersonView = isThirdPerson;
    Adapters::AimController* aim = AimController.Get();
    if (isThirdPerson) {
        _movementFsm->OnAimingChange(_aimState != AimState::Default);
        if (aim) aim->SetAimState(_aimState);
    } else {
        // Saved before Aim is forced below, or the return to third person would restore the forced
        // state. For example, Sniper in third person is saved on the switch to first person, where
        // the rig gets Aim; switching back restores Sniper and passes true to the movement
        // machine.
        if (aim) _aimState = aim->CurrState();
        _movementFsm->OnAimingChange(true);
        if (aim) aim->SetAimState(AimState::Aim);
    }
}

void PlayerCharacterAdapter::OnContextDeath() {
    CharacterContext* body = CurrentContext();
    if (!body) return;
    // Death only deselects the item. The body stays bound, and its objects remain until
    // BeforeDestroy.
    if (auto* inventory = body->Inventory.Get(); inventory && inventory->SelectedItem()) inventory->UnSelect();
}

void PlayerCharacterAdapter::BeforeDestroy() {
    _binded = false;
    CharacterContext* body = CurrentContext();
    _movementFsm->DisposeCharacterContext(body);
    // This works only while the aim component still has its rig. OnContextDestroy sends null after
    // this method returns, and from then on the request would be dropped.
    SetAimState(AimState::Default);
    if (!body) return;
    // Binding moved the root under the controller, so destroying the body's own object would leave
    // it behind; it needs a call of its own.
    if (Engine::Transform* root = body->CharacterController.Get())
        Engine::SceneManager::Destroy(&root->GetGameObject());
    Engine::SceneManager::Destroy(&body->GetGameObject());
}

} // namespace Core::Entity::Characters::Adapters
