#pragma once
// The fire button of a firearm. A press sets the firearm's fire flag at once, except in the third-person
// view while the body is not aiming yet: then it waits for the aim rig to finish raising (the item raises
// the aim right after the press) and sets the flag only if the button is still held and the firearm the
// press began on is still the bound item. One wait at a time per asset; a binding clears a wait left
// behind by a destroyed body. Release and deselection clear the flag.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"

#include <functional>
#include <memory>

namespace Core::CameraSystem {
class ICameraService;
}

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Actions::Impl {

class ShootingAction : public GenericEntityAction<Inventory::Items::Weapon::ProjectileWeaponContext> {
public:
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Dispose() override;
    void SetContext(Entity::EntityContext* context) override;
    void OnInputDown() override;
    /// The bound item's held record follows the button.
    void OnInput(bool held) override;
    void OnInputUp() override;
    void OnDeselect() override;

    static void Reflect(Engine::TypeBuilder<ShootingAction>& b) {}

protected:
    /// Waits (third person) for the next change of the body's IsAiming, then runs `callback` when the
    /// bound item's button is still held. Ends at once while another wait runs; cancelled with `token`.
    virtual Engine::Async::Task<void> WaitAiming(std::function<void()> callback, Engine::CancellationToken token);

    bool IsThirdPerson() const;
    /// Whether the holding body's controller has finished raising its aim.
    bool IsAiming() const;

    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    Engine::Handle<Entity::Characters::CharacterContext> _characterContext;
    bool _isWaiting = false;
};

/// The sniper's fire button: its wait first raises the player's aim itself (the sniper does not raise
/// it on a press).
class SniperShootingAction final : public ShootingAction {
public:
    static void Reflect(Engine::TypeBuilder<SniperShootingAction>& b) {}

protected:
    Engine::Async::Task<void> WaitAiming(std::function<void()> callback, Engine::CancellationToken token) override;
};

} // namespace Core::Actions::Impl
