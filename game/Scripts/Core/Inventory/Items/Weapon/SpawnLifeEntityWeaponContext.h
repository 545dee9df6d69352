#pragma once
// The entity spawner: a weapon that, instead of firing, creates whole entities through the object
// factory (so they are registered like any spawned entity) at its owner's origin OriginId, each with
// identity rotation and pushed by SpawnForce (an impulse in world axes) when it has a rigid body.
// Activate ignores the cooldown; ActivateWithCd honours it (the cooldown counts down by game time).
// A SpawnId the factory lacks makes nothing for that entity; an OriginId the provider lacks falls back
// to the provider's own choice; with no origin at all the activation makes nothing.
#include "Scripts/Core/Inventory/Items/Weapon/WeaponContext.h"

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace Core::Factory {
class IObjectFactory;
}

namespace Core::Inventory::Origins {
class BaseOriginProvider;
}

namespace Core::Inventory::Items::Weapon {

class ISpawnEntityListener;

class SpawnLifeEntityWeaponContext : public WeaponContext {
public:
    SpawnLifeEntityWeaponContext() = default;
    /// Copies the designer fields; the cooldown, origin and factory belong to one instance.
    SpawnLifeEntityWeaponContext(const SpawnLifeEntityWeaponContext& other);

    /// Remembers the inventory and takes its origin provider.
    void ItemInit(BaseInventory& inventory) override;
    /// Creates SpawnCount entities now, telling `listener` (may be null) of each in creation order.
    void Activate(ISpawnEntityListener* listener);
    /// Activate(null) when the cooldown has run out, then restarts it.
    void ActivateWithCd();
    /// Seconds left before ActivateWithCd acts again.
    float CurrentCooldown() const { return _currentCooldown; }

    /// Takes the item's services and the object factory.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    static void Reflect(Engine::TypeBuilder<SpawnLifeEntityWeaponContext>& b);
    static void Check(const SpawnLifeEntityWeaponContext& weapon, Engine::ILoadContext& ctx);

    /// Object-factory key of the entities made (designer-set).
    std::string SpawnId;
    /// The owner's origin they appear at (designer-set).
    std::string OriginId;
    /// Seconds between cooldown-gated activations (designer-set).
    float Cooldown = 0;
    /// Entities per activation (designer-set).
    int SpawnCount = 0;
    /// Impulse given to each new entity's rigid body, world axes (designer-set).
    Engine::Vector3 SpawnForce{0};
    /// Where the owner's origins are (from the inventory).
    Engine::Handle<Origins::BaseOriginProvider> ShootingOrigin;

protected:
    /// Counts the cooldown down by the frame's game time.
    void Update() override;

private:
    std::shared_ptr<Factory::IObjectFactory> _objectFactory;
    float _currentCooldown = 0;
};

} // namespace Core::Inventory::Items::Weapon
