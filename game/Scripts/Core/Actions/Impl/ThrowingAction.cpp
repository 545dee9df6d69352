/*
 * Starts and stops a throwable through Use, holding back the start while the aim is still rising.
 * A press calls Use(true) directly or hands it to WaitAiming as a callback; OnInput records the
 * held state in the item's settings, and the callback runs only if that record is still true after
 * the wait.
 */
#include "Scripts/Core/Actions/Impl/ThrowingAction.h"

#include "Scripts/Core/Actions/Impl/AimWait.h"
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/di/IObjectResolver.h"
#include "engine/scene/GameObject.h"

namespace Core::Actions::Impl {

using Inventory::Items::Weapon::ThrowableWeaponContext;

void ThrowingAction::Inject(Engine::Di::IObjectResolver& resolver) {
    _cameraService = resolver.TryResolve<CameraSystem::ICameraService>();
}

void ThrowingAction::Dispose() {
    GenericEntityAction::Dispose();
    _cameraService.reset();
    _characterContext.Reset();
    _isWaiting = false;
}

void ThrowingAction::SetContext(Entity::EntityContext* context) {
    GenericEntityAction::SetContext(context);
    auto* weapon = Context();
    _characterContext = weapon ? dynamic_cast<Entity::Characters::CharacterContext*>(weapon->Owner()) : nullptr;
    _isWaiting = false;
}

void ThrowingAction::OnInputDown() {
    ThrowableWeaponContext* weapon = Context();
    if (!weapon) return;
    auto* body = _characterContext.Get();
    // An owner that is no body, a raised aim or a view other than third person each skip the wait
    // and throw at once.
    if (body && !AimWait::IsAiming(body) && AimWait::IsThirdPerson(_cameraService.get())) {
        Engine::Handle<ThrowableWeaponContext> startedOn = weapon;
        Engine::Async::Forget(WaitAiming(
            [this, startedOn] {
                // The handle yields null once the weapon is gone, and the comparison rejects a
                // weapon that was swapped out during the wait.
                if (ThrowableWeaponContext* w = startedOn.Get(); w && w == Context()) w->Use(true);
            },
            body->GetGameObject().DestroyToken()));
        return;
    }
    weapon->Use(true);
}

Engine::Async::Task<void> ThrowingAction::WaitAiming(std::function<void()> callback, Engine::CancellationToken token) {
    // Repeated presses share the wait already running, so one aim change starts the throw once,
    // not once per press.
    if (_isWaiting) co_return;
    _isWaiting = true;
    co_await AimWait::NextAimChange(_cameraService.get(), _characterContext.Get(), std::move(token));
    _isWaiting = false;
    // Read after the wait on purpose: a button let go in the meantime has set the record to false,
    // and the callback is dropped.
    if (InnerSettings* settings = CurrentSettings(); settings && settings->LastInput) callback();
}

void ThrowingAction::OnInput(bool held) {
    if (InnerSettings* settings = CurrentSettings()) settings->LastInput = held;
}

void ThrowingAction::OnInputUp() {
    // Sent even if the throw is still waiting for the aim and Use(true) was not called yet.
    if (ThrowableWeaponContext* weapon = Context()) weapon->Use(false);
}

void ThrowingAction::OnDeselect() {
    ThrowableWeaponContext* weapon = Context();
    if (!weapon) return;
    weapon->Use(false);
    if (InnerSettings* settings = CurrentSettings()) settings->LastInput = false;
}

} // namespace Core::Actions::Impl
