#pragma once
// Hold-to-use of world objects (PlayerInputInteraction) under the crosshair. At start it hides the
// HUD's interaction button and fill image. Its three handlers (a new crosshair hit, the interact
// input's state, a missed ray) are connected to no stream in the game, so nothing is pressed and the
// per-frame step has nothing to do; they are public so that whoever connects them gets this
// behaviour:
// - a new hit remembers its distance; while "Interact" is held nothing else happens; otherwise the
//   current interaction is reset and the hit visited: an interaction nearer than its InteractDistance
//   shows the button and becomes current (every PlayerInputInteraction is answered InteractedBlocked);
// - the interact input is ignored without a current interaction; a release clears fill and timer;
// - a miss resets. Reset, unless pressed: no current interaction, button hidden, fill 0;
// - while pressed each frame adds its time until TimeToUse is reached (the fill shows the fraction),
//   then uses the interaction with the player's body, clears timer, press and fill and visits the
//   current hit again.
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/InteractionLogic/PlayerInputInteraction.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/physics/RaycastHit.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Core::Services {

class PlayerWorldInteractorService final
    : public Engine::Di::Implements<Entity::InteractionLogic::IInteractorVisiter, Engine::Di::IStartable,
                                    Engine::Di::ITickable, Engine::Di::IDisposable> {
public:
    using ResultMeta = Entity::InteractionLogic::InteractionResultMeta;
    using CallMeta = Entity::InteractionLogic::InteractionCallMeta;
    /// The input that is held to use an object.
    static constexpr const char* INTERACT = "Interact";

    PlayerWorldInteractorService(std::shared_ptr<IRayCastService> rayCastService,
                                 std::shared_ptr<Ui::Sandbox::PlayerInput::PlayerInputView> playerInputView,
                                 std::shared_ptr<Input::IInputService> inputService,
                                 std::shared_ptr<InputSystem::IPlayerSpawnService> playerSpawnService);

    /// Hides the interaction button and its fill image.
    void Start() override;
    /// Advances a held use.
    void Tick() override;
    void Dispose() override;

    /// Handler of a new crosshair hit.
    void OnHitChanged(const Engine::Physics::RaycastHit& hit);
    /// Handler of the interact input's state.
    void OnInteractInput(bool pressed);
    /// Handler of a frame whose ray hit nothing.
    void OnHitMissed();

    /// The interaction the button would use now, or null.
    Entity::InteractionLogic::PlayerInputInteraction* CurrentInteraction() const { return _currentInteraction.Get(); }
    bool IsPressed() const { return _isPressed; }
    /// Seconds the current use has been held.
    float TimePassed() const { return _timePassed; }

    ResultMeta Accept(Entity::InteractionLogic::GlobalCharacterDamageInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::DragInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EnviromentProjectileInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EntityDamagable&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EntityDestroyInteractable&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::PlayerInputInteraction& interaction, CallMeta& meta) override;

private:
    void Reset();
    void UseCurrent();
    void ShowButton(bool visible);
    void SetFill(float amount);

    std::shared_ptr<IRayCastService> _rayCastService;
    std::shared_ptr<Ui::Sandbox::PlayerInput::PlayerInputView> _playerInputView;
    std::shared_ptr<Input::IInputService> _inputService;
    std::shared_ptr<InputSystem::IPlayerSpawnService> _playerSpawnService;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::Handle<Entity::InteractionLogic::PlayerInputInteraction> _currentInteraction;
    bool _isPressed = false;
    float _timePassed = 0;
    float _currentDist = 0;
};

} // namespace Core::Services
