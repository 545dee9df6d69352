/*
 * Toggles the player's aim rig between Sniper and the state remembered in _prevState. Each press
 * looks the adapter and rig up again from the cached body, and the rig's own current state, not a
 * flag kept here, decides the direction. If something else has left Sniper in between, the next
 * press therefore zooms in again.
 */
#include "Scripts/Core/Actions/Impl/ZoomAction.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/di/IObjectResolver.h"

namespace Core::Actions::Impl {

using Entity::Characters::Adapters::AimState;

void ZoomAction::Inject(Engine::Di::IObjectResolver& resolver) {
    _cameraService = resolver.TryResolve<CameraSystem::ICameraService>();
}

void ZoomAction::Dispose() {
    GenericEntityAction::Dispose();
    _cameraService.reset();
    _characterContext.Reset();
    _prevState = AimState::Default;
}

void ZoomAction::SetContext(Entity::EntityContext* context) {
    GenericEntityAction::SetContext(context);
    auto* firearm = Context();
    _characterContext = firearm ? dynamic_cast<Entity::Characters::CharacterContext*>(firearm->Owner()) : nullptr;
    _isWaiting = false;
}

void ZoomAction::OnInputDown() {
    auto* body = _characterContext.Get();
    auto* player =
        body ? dynamic_cast<Entity::Characters::Adapters::PlayerCharacterAdapter*>(body->CurrentAdapter.Get()) : nullptr;
    auto* aim = player ? player->AimController.Get() : nullptr;
    // Also covers a body whose current adapter is not the player's, where the button does nothing.
    if (!aim) return;
    if (aim->CurrState() == AimState::Sniper) {
        player->SetAimState(_prevState);
        return;
    }
    // Must be saved before the switch, or Sniper itself would be remembered. From Aim, the first
    // press stores Aim and sets Sniper, and the second restores Aim.
    _prevState = aim->CurrState();
    player->SetAimState(AimState::Sniper);
}

} // namespace Core::Actions::Impl
