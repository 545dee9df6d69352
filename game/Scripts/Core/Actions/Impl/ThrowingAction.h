#pragma once
// The throw button of a throwable weapon (grenades, mines, remote charges). Like the fire button: a press
// starts the weapon's repeating throw at once, except in the third-person view while the body is not
// aiming yet, when it waits for the aim to finish raising and starts only if the button is still held and
// the weapon is still the bound, selected item. Release and deselection stop the throw.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"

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

class ThrowingAction final : public GenericEntityAction<Inventory::Items::Weapon::ThrowableWeaponContext> {
public:
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Dispose() override;
    void SetContext(Entity::EntityContext* context) override;
    void OnInputDown() override;
    /// The bound item's held record follows the button.
    void OnInput(bool held) override;
    void OnInputUp() override;
    /// Stops the throw and clears the held record, so a wait still running does not start a throw
    /// for a weapon that is no longer selected.
    void OnDeselect() override;

    static void Reflect(Engine::TypeBuilder<ThrowingAction>& b) {}

private:
    /// One wait at a time per asset; runs `callback` after it when the button is still held.
    Engine::Async::Task<void> WaitAiming(std::function<void()> callback, Engine::CancellationToken token);

    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    Engine::Handle<Entity::Characters::CharacterContext> _characterContext;
    bool _isWaiting = false;
};

} // namespace Core::Actions::Impl
