#pragma once
// The player's controller: the one object through which the player drives whichever body they play.
// It carries its own rigid body and capsule, which move through the level, and the current body rides
// on it (the body's root hangs under the controller and the body's active ragdoll follows it). It
// routes the action buttons to the held item, keeps the body's "aim" rig target on the crosshair,
// couples the aim state to the camera view, and stops driving a dead body. It lives as long as the
// play scene; bodies come and go (Core::InputSystem::PlayerSpawnService).
//
// Driving (per frame and per physics step) and action routing run only while a body is bound and
// alive. Exactly one physics-step loop runs at a time: each binding replaces the previous loop.
// References to the body are handles: a destroyed body reads as no body.
#include "Scripts/Core/Actions/ActionKey.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"
#include "Scripts/Core/Player/MovementFSM/Data/PlayerMovementFsmData.h"
#include "Scripts/Db/ObjectDataSo.h"
#include "Scripts/Utils/CapsuleColliderUtility.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <optional>

namespace Core::InputSystem {
struct PlayerInputDto;
}

namespace Core::Services {
class IRayCastService;
}

namespace Core::Player::MovementFSM {
class PlayerMovementStateMachine;
}

namespace Core::Inventory::Items {
class ItemContext;
}

namespace Core::CameraSystem {
class ICameraService;
}

namespace Core::Entity::Characters::Adapters {

class PlayerCharacterAdapter : public BaseCharacterAdapter {
public:
    /// Index of the body's inventory at which every body gets the physics tool.
    static constexpr int GRAVY_GUN_INDEX = 1;
    /// Share of the way to the crosshair point the aim target moves per second of frame time (clamped to 1).
    static constexpr float AIM_TARGET_SPEED = 10;
    /// Knock-out distance of the player's bodies' balance, metres.
    static constexpr float PLAYER_KNOCK_OUT_DISTANCE = 10;
    /// The name every bound body's object takes.
    static constexpr const char* PLAYER_CONTEXT_NAME = "==PLAYER CONTEXT==";

    PlayerCharacterAdapter();
    /// Copies the designer fields; binding, input and loop belong to one instance.
    PlayerCharacterAdapter(const PlayerCharacterAdapter& other);
    ~PlayerCharacterAdapter() override;

    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    /// Keeps the transform of the camera that the player looks through.
    void BindMainCameraTransform(Engine::Transform* mainCamera) { _mainCameraTransform = mainCamera; }
    /// Keeps the player's input record (shared with the input provider) and listens to its aim and action events.
    void BindPlayerInput(std::shared_ptr<InputSystem::PlayerInputDto> dto);
    /// Binds `body` (see the .cpp for the steps); a body another controller drives is refused.
    void SetEntityContext(CharacterContext* body) override;
    /// In third person also the movement's aim flag; in any view AimController's state.
    void SetAimState(AimState state);
    /// SetAimState(Default).
    void ToggleAim() { SetAimState(AimState::Default); }
    Engine::Vector3 GetVel() const override;
    /// Answered by the movement machine (the stationary attack).
    void UseAnimationAction(bool& canUseNow, IAnimationEntityAction* action) override;
    /// Unbinds the body that is being removed and destroys its root and object.
    void BeforeDestroy() override;

    Engine::Transform* MainCameraTransform() const { return _mainCameraTransform.Get(); }
    const std::shared_ptr<InputSystem::PlayerInputDto>& InputDto() const { return _inputDto; }
    Engine::Physics::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    /// A body is bound and driven.
    bool Binded() const { return _binded; }
    /// Bound and alive: the condition of all driving and routing.
    bool HasLiveBody() const;
    Utils::CapsuleColliderUtility& CapsuleColliderUtility() { return _capsuleColliderUtility; }
    const Utils::CapsuleColliderUtility& CapsuleColliderUtility() const { return _capsuleColliderUtility; }
    /// Made at creation; null before.
    Player::MovementFSM::PlayerMovementStateMachine* MovementStateMachine() const { return _movementFsm.get(); }

    /// The physics tool every body the player takes receives (may be unset).
    std::shared_ptr<Db::InventoryObjectDataSo> GravyGun;
    /// Read by no operation.
    bool Debug = true;

    static void Reflect(Engine::TypeBuilder<PlayerCharacterAdapter>& b);

protected:
    /// The physics-step pass: movement physics, then the animator's normalised local velocity.
    virtual void FixUpdate();

private:
    void OnAction(Actions::ActionKey key, Services::Input::InputKeyType type);
    void OnActionGet(Actions::ActionKey key, bool held);
    void AimDown();
    void OnViewChange(bool isThirdPerson);
    void OnContextDeath();
    /// The held item of the live bound body; null otherwise.
    Inventory::Items::ItemContext* SelectedItemOfLiveBody() const;
    void MoveAimTarget();
    void CreateFixedUpdate();
    Engine::Async::Task<void> AsyncUpdate(Engine::CancellationToken token);
    Engine::Async::Task<void> DelayedInit(Engine::CancellationToken token);
    void RemoveInputHandlers();

    std::shared_ptr<Player::MovementFSM::Data::PlayerMovementFsmData> _movementData;
    Utils::CapsuleColliderUtility _capsuleColliderUtility;
    std::unique_ptr<Player::MovementFSM::PlayerMovementStateMachine> _movementFsm;
    Engine::Handle<Engine::Transform> _mainCameraTransform;
    Engine::Handle<Engine::Physics::Rigidbody> _rigidbody;
    std::shared_ptr<InputSystem::PlayerInputDto> _inputDto;
    std::shared_ptr<Services::IRayCastService> _rayCastService;
    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    std::shared_ptr<CharacterData> _data;
    bool _binded = false;
    bool _isThirdPersonView = true;
    AimState _aimState = AimState::Default;
    std::optional<Engine::CancellationSource> _updateToken;
    Engine::Rx::CompositeDisposable _disposables;
    int _aimDownHandler = 0;
    int _actionHandler = 0;
    /// The bound body lacked an "aim" rig: reported once at binding, the aim target then stays put.
    bool _missingAimRig = false;
};

} // namespace Core::Entity::Characters::Adapters
