/*
 * Picks the world object the player can use and runs the hold that uses it. A new hit goes out
 * through the ray-cast service's RayInteract and comes back, within the same call, as an Accept on
 * this object, which selects the interaction. OnInteractInput then starts or ends the press, Tick
 * counts the held time, and UseCurrent fires the interaction and looks at the hit afresh. While
 * _isPressed is set, Reset does nothing, so looking away does not cancel a hold.
 */
#include "Scripts/Core/Services/PlayerWorldInteractorService.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/PlayerInputInteraction.h"

#include "engine/core/Time.h"

namespace Core::Services {

using namespace Entity::InteractionLogic;

PlayerWorldInteractorService::PlayerWorldInteractorService(
    std::shared_ptr<IRayCastService> rayCastService,
    std::shared_ptr<Ui::Sandbox::PlayerInput::PlayerInputView> playerInputView,
    std::shared_ptr<Input::IInputService> inputService,
    std::shared_ptr<InputSystem::IPlayerSpawnService> playerSpawnService)
    : _rayCastService(std::move(rayCastService)), _playerInputView(std::move(playerInputView)),
      _inputService(std::move(inputService)), _playerSpawnService(std::move(playerSpawnService)) {}

void PlayerWorldInteractorService::Start() {
    ShowButton(false);
    SetFill(0);
}

void PlayerWorldInteractorService::Dispose() { _compositeDisposable.Dispose(); }

// Without a view the selection and timing still run; only the display is skipped.
void PlayerWorldInteractorService::ShowButton(bool visible) {
    if (_playerInputView) _playerInputView->SetInteractionVisible(visible);
}

void PlayerWorldInteractorService::SetFill(float amount) {
    if (_playerInputView) _playerInputView->SetInteractionFill(amount);
}

void PlayerWorldInteractorService::OnHitChanged(const Engine::Physics::RaycastHit& hit) {
    // Stored before RayInteract, because Accept compares this distance with the interaction's
    // range.
    if (hit.Collider) _currentDist = hit.Distance;
    if (_inputService && _inputService->GetButton(INTERACT)) return;
    Reset();
    if (hit.Collider) _rayCastService->RayInteract(*this);
}

void PlayerWorldInteractorService::OnInteractInput(bool pressed) {
    // A press made with nothing selected is dropped, so selecting an object later does not start
    // its use until another pressed state arrives. Repeated pressed states keep the time already
    // counted.
    if (!_currentInteraction) return;
    _isPressed = pressed;
    if (!pressed) {
        SetFill(0);
        _timePassed = 0;
    }
}

void PlayerWorldInteractorService::OnHitMissed() { Reset(); }

void PlayerWorldInteractorService::Reset() {
    if (_isPressed) return;
    _currentInteraction = nullptr;
    ShowButton(false);
    SetFill(0);
}

void PlayerWorldInteractorService::Tick() {
    if (!_isPressed) return;
    PlayerInputInteraction* interaction = _currentInteraction.Get();
    if (!interaction) {
        // The object went while held: nothing is left to use.
        _isPressed = false;
        _timePassed = 0;
        // Reset returns early during a press, so it clears the selection here only because
        // _isPressed was set to false first.
        Reset();
        return;
    }
    // A TimeToUse of zero or less skips the timer and is used on the first tick after the press.
    // With 0.5 and frames of 0.2 the fill goes 0.4, 0.8, 1.2, and the third frame uses the object.
    if (interaction->TimeToUse > 0) {
        _timePassed += Engine::Time::DeltaTime();
        SetFill(_timePassed / interaction->TimeToUse);
        if (_timePassed < interaction->TimeToUse) return;
    }
    UseCurrent();
}

void PlayerWorldInteractorService::UseCurrent() {
    Entity::EntityContext* body = nullptr;
    if (auto* adapter = _playerSpawnService ? _playerSpawnService->PlayerCharacterAdapter() : nullptr)
        body = adapter->CurrentContext();
    // The body stays null when there is no spawn service or no adapter, and Use is then called
    // with null.
    if (PlayerInputInteraction* interaction = _currentInteraction.Get()) interaction->Use(body);
    _timePassed = 0;
    _isPressed = false;
    SetFill(0);
    // The press is cleared above so that Reset can act inside this call. If the interact button is
    // still down, OnHitChanged returns before that and the same interaction stays selected.
    OnHitChanged(_rayCastService->CurrentHit());
}

PlayerWorldInteractorService::ResultMeta PlayerWorldInteractorService::Accept(PlayerInputInteraction& interaction,
                                                                              CallMeta&) {
    // The limit itself is out of range: at distance 3 an InteractDistance of 3 leaves the button
    // hidden.
    if (_currentDist < interaction.InteractDistance) {
        ShowButton(true);
        _currentInteraction = &interaction;
    }
    return StaticInteractionResultMeta::InteractedBlocked;
}

// This and the overloads below select nothing, so after OnHitChanged's Reset the button stays
// hidden for such targets.
PlayerWorldInteractorService::ResultMeta PlayerWorldInteractorService::Accept(GlobalCharacterDamageInteraction&,
                                                                              CallMeta&) {
    return StaticInteractionResultMeta::Default;
}
PlayerWorldInteractorService::ResultMeta PlayerWorldInteractorService::Accept(DragInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}
PlayerWorldInteractorService::ResultMeta PlayerWorldInteractorService::Accept(EnviromentProjectileInteraction&,
                                                                              CallMeta&) {
    return StaticInteractionResultMeta::Default;
}
PlayerWorldInteractorService::ResultMeta PlayerWorldInteractorService::Accept(EntityDamagable&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}
PlayerWorldInteractorService::ResultMeta PlayerWorldInteractorService::Accept(EntityDestroyInteractable&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

} // namespace Core::Services
