/*
 * Decides when a press may raise the firearm's _shouldShoot flag. Binding caches the holder's
 * body; a press either sets the flag directly or starts WaitAiming, which suspends on the aim rig
 * and then consults LastInput, the held record that OnInput keeps in the current item's settings.
 * The sniper variant overrides only the wait, raising the aim before handing over to the shared
 * one.
 */
#include "Scripts/Core/Actions/Impl/ShootingAction.h"

#include "Scripts/Core/Actions/Impl/AimWait.h"
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/di/IObjectResolver.h"
#include "engine/scene/GameObject.h"

namespace Core::Actions::Impl {

using Entity::Characters::Adapters::AimController;
using Entity::Characters::Adapters::AimState;
using Entity::Characters::Adapters::PlayerCharacterAdapter;
using Inventory::Items::Weapon::ProjectileWeaponContext;

using AimWait::AimOf;

void ShootingAction::Inject(Engine::Di::IObjectResolver& resolver) {
    _cameraService = resolver.TryResolve<CameraSystem::ICameraService>();
}

void ShootingAction::Dispose() {
    GenericEntityAction::Dispose();
    _cameraService.reset();
    _characterContext.Reset();
    _isWaiting = false;
}

void ShootingAction::SetContext(Entity::EntityContext* context) {
    GenericEntityAction::SetContext(context);
    auto* firearm = Context();
    // The cast gives null when the owner is not a character, and OnInputDown then fires without
    // waiting for an aim.
    _characterContext = firearm ? dynamic_cast<Entity::Characters::CharacterContext*>(firearm->Owner()) : nullptr;
    _isWaiting = false;
}

bool ShootingAction::IsThirdPerson() const { return AimWait::IsThirdPerson(_cameraService.get()); }

bool ShootingAction::IsAiming() const { return AimWait::IsAiming(_characterContext.Get()); }

void ShootingAction::OnInputDown() {
    ProjectileWeaponContext* firearm = Context();
    if (!firearm) return;
    auto* body = _characterContext.Get();
    if (body && !IsAiming() && IsThirdPerson()) {
        // The wait can outlast the firearm, so the callback holds a handle and resolves it again
        // instead of keeping the raw pointer.
        Engine::Handle<ProjectileWeaponContext> startedOn = firearm;
        // The task is detached, so the press returns at once; the body's destroy token ties the
        // wait to the body whose aim is awaited.
        Engine::Async::Forget(WaitAiming(
            [this, startedOn] {
                // Only the firearm the press began on, and only while it is still the bound item.
                if (ProjectileWeaponContext* gun = startedOn.Get(); gun && gun == Context()) gun->_shouldShoot = true;
            },
            body->GetGameObject().DestroyToken()));
        return;
    }
    firearm->_shouldShoot = true;
}

Engine::Async::Task<void> ShootingAction::WaitAiming(std::function<void()> callback, Engine::CancellationToken token) {
    // A second press during a wait adds no callback; the first one still fires if the button is
    // held when the aim changes.
    if (_isWaiting) co_return;
    _isWaiting = true;
    co_await AimWait::NextAimChange(_cameraService.get(), _characterContext.Get(), std::move(token));
    _isWaiting = false;
    // The settings are fetched after the wait, so the record read is that of the item bound now.
    // Press, release, then aim change leaves LastInput false, and no shot starts.
    if (InnerSettings* settings = CurrentSettings(); settings && settings->LastInput) callback();
}

void ShootingAction::OnInput(bool held) {
    if (InnerSettings* settings = CurrentSettings()) settings->LastInput = held;
}

void ShootingAction::OnInputUp() {
    if (ProjectileWeaponContext* firearm = Context()) firearm->_shouldShoot = false;
}

void ShootingAction::OnDeselect() {
    ProjectileWeaponContext* firearm = Context();
    if (!firearm) return;
    // Clearing the flag stops current fire; clearing LastInput below also keeps a pending wait
    // from starting it later.
    firearm->_shouldShoot = false;
    if (InnerSettings* settings = CurrentSettings()) settings->LastInput = false;
}

Engine::Async::Task<void> SniperShootingAction::WaitAiming(std::function<void()> callback,
                                                           Engine::CancellationToken token) {
    auto* body = _characterContext.Get();
    auto* player = body ? dynamic_cast<PlayerCharacterAdapter*>(body->CurrentAdapter.Get()) : nullptr;
    AimController* aim = AimOf(body);
    // Only a rig at Default is raised, so a state such as Sniper is kept. This must come before
    // the shared wait, which ends on an IsAiming change that a rig left at rest might not make. It
    // also runs when another wait is in progress, as that check sits in the base method.
    if (player && aim && aim->CurrState() == AimState::Default) player->SetAimState(AimState::Aim);
    co_await ShootingAction::WaitAiming(std::move(callback), std::move(token));
}

} // namespace Core::Actions::Impl
