#pragma once
// The zoom button of a firearm: for the player's body, switches the aim to Sniper, and back to the state
// it had before on the next press.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"

#include <memory>

namespace Core::CameraSystem {
class ICameraService;
}

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Actions::Impl {

class ZoomAction final : public GenericEntityAction<Inventory::Items::Weapon::ProjectileWeaponContext> {
public:
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Dispose() override;
    void SetContext(Entity::EntityContext* context) override;
    void OnInputDown() override;
    void OnInput(bool) override {}
    void OnInputUp() override {}
    void OnDeselect() override {}

    static void Reflect(Engine::TypeBuilder<ZoomAction>& b) {}

private:
    /// Injected; not read.
    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    Engine::Handle<Entity::Characters::CharacterContext> _characterContext;
    bool _isWaiting = false;
    Entity::Characters::Adapters::AimState _prevState = Entity::Characters::Adapters::AimState::Default;
};

} // namespace Core::Actions::Impl
