#pragma once
// The physics tool's grab and hold. While the tool's drag button is down and nothing is held, every
// physics step sweeps a sphere along the crosshair ray; the first drag handle it meets is held (a wall
// in front of it stops the sweep). The held body is driven each physics step towards the hold point on
// the camera's forward axis at the hold distance, which the "DistanceChange" axis moves every frame.
// Letting the button go, pressing it again, deselecting the tool or destroying the held object drops
// the hold; the body keeps the velocity the drive gave it, so a moving hold flings it.
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/InteractionLogic/DragInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Services/DragInteractionData.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"
#include "Scripts/Core/Services/LineDrawService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Ui::Sandbox::PlayerInput {
class PlayerInputView;
}

namespace Core::Services {

/// The visitor that takes hold of a drag handle and drives it.
class DragInteractor final : public Entity::InteractionLogic::IInteractorVisiter,
                             public Entity::InteractionLogic::IDestroyListener {
public:
    using ResultMeta = Entity::InteractionLogic::InteractionResultMeta;
    using CallMeta = Entity::InteractionLogic::InteractionCallMeta;

    DragInteractor(std::shared_ptr<IRayCastService> rayCastService, std::shared_ptr<IDragInteractionData> data);
    ~DragInteractor() override;

    ResultMeta Accept(Entity::InteractionLogic::GlobalCharacterDamageInteraction&, CallMeta&) override;
    /// Holds `interaction` at the hit's distance from the camera; stops the sweep.
    ResultMeta Accept(Entity::InteractionLogic::DragInteraction& interaction, CallMeta& meta) override;
    /// A wall stops the sweep, so nothing behind it is grabbed.
    ResultMeta Accept(Entity::InteractionLogic::EnviromentProjectileInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EntityDamagable&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EntityDestroyInteractable&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::PlayerInputInteraction&, CallMeta&) override;

    /// The camera brain's transform; the hold point lies on its forward axis.
    void SetReference(Engine::Transform* reference) { _reference = reference; }
    /// One physics step of the hold: drives the held body; releases when its object is gone.
    void FixedUpdate(float delta);
    /// The hold point from the reference's current pose.
    void UpdateTarget();
    /// Drops the hold (nothing when idle).
    void Release() override;
    /// Drops the hold and ends DragStatus.
    void Dispose();

    bool InDrag() const { return _inDrag; }
    /// True at each grab, false at each release.
    Engine::Rx::ReactiveCommand<bool>& DragStatus() { return _dragStatus; }
    /// The held handle; null when idle or once its object is gone.
    Entity::InteractionLogic::DragInteraction* CurrentInteraction() const { return _currentInteraction.Get(); }
    const Engine::Vector3& TargetPos() const { return _targetPos; }
    float CurrentDist() const { return _currentDist; }
    void SetCurrDist(float dist) { _currentDist = dist; }

private:
    Engine::Handle<Engine::Transform> _reference;
    std::shared_ptr<IRayCastService> _rayCastService;
    std::shared_ptr<IDragInteractionData> _data;
    float _currentDist = 0;
    Engine::Handle<Entity::InteractionLogic::DragInteraction> _currentInteraction;
    bool _inDrag = false;
    Engine::Vector3 _targetPos{0};
    Engine::Rx::ReactiveCommand<bool> _dragStatus;
};

class IDragInteractionService {
public:
    virtual ~IDragInteractionService() = default;
    /// The drag button's state: pressed while idle starts grab attempts; released, or pressed while
    /// holding, drops the hold.
    virtual void OnInput(bool stat) = 0;
    virtual Services::DragInteractor& DragInteractor() = 0;
    /// A grab is being attempted (the button is down and nothing was grabbed yet).
    virtual bool TryInteract() const = 0;
    /// The last button state.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<bool>& InputStatus() const = 0;
};

class DragInteractionService final
    : public Engine::Di::Implements<IDragInteractionService, Engine::Di::IPostInitializable, Engine::Di::ITickable,
                                    Engine::Di::IFixedTickable, Engine::Di::IPostFixedTickable,
                                    Engine::Di::IPostLateTickable, Engine::Di::IDisposable> {
public:
    DragInteractionService(std::shared_ptr<CameraSystem::ICameraService> camera,
                           std::shared_ptr<IRayCastService> rayCastService,
                           std::shared_ptr<ILineDrawService> lineDrawService,
                           std::shared_ptr<InputSystem::IPlayerSpawnService> playerSpawnService,
                           std::shared_ptr<Input::IInputService> inputService,
                           std::shared_ptr<Ui::Sandbox::PlayerInput::PlayerInputView> playerInputView,
                           std::shared_ptr<IDragInteractionData> data);

    /// Gives the interactor the camera brain; follows "DistanceChange" and the hold's status.
    void PostInitialize() override;
    /// Moves the hold distance by the "DistanceChange" axis, within [PlaneDist, MaxDistance].
    void Tick() override;
    /// Drives the held body, then attempts a grab while one is asked for.
    void FixedTick() override;
    void PostFixedTick() override {}
    /// Refreshes the hold point after the camera has moved.
    void PostLateTick() override;
    void Dispose() override;

    void OnInput(bool stat) override;
    Services::DragInteractor& DragInteractor() override { return *_interactor; }
    bool TryInteract() const override { return _tryInteract; }
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& InputStatus() const override { return _inputStatus; }

private:
    void TryGrab();
    void ShowDistanceControl(bool show);

    std::shared_ptr<CameraSystem::ICameraService> _camera;
    std::shared_ptr<IRayCastService> _rayCastService;
    std::shared_ptr<ILineDrawService> _lineDrawService;
    std::shared_ptr<InputSystem::IPlayerSpawnService> _playerSpawnService;
    std::shared_ptr<Input::IInputService> _inputService;
    std::shared_ptr<Ui::Sandbox::PlayerInput::PlayerInputView> _playerInputView;
    std::shared_ptr<IDragInteractionData> _data;
    bool _tryInteract = false;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    float _delta = 0;
    Engine::Rx::ReactiveProperty<bool> _inputStatus{false};
    Engine::Handle<Engine::Transform> _cameraTransform;
    std::unique_ptr<Services::DragInteractor> _interactor;
};

} // namespace Core::Services
