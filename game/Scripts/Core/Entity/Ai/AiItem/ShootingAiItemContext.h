#pragma once
// A firearm of the owner's inventory as an AI item: a quarter second into a use it sets the weapon's
// fire flag (the weapon then fires in its physics steps at its own rate) and clears it at the end.
#include "Scripts/Core/Entity/Ai/AiItem/AiItemContextDecorator.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"

namespace Core::Entity::Ai::AiItem {

class ShootingAiItemContext final : public AiItemContextDecorator {
public:
    /// Seconds into a use before the weapon fires.
    static constexpr float FIRE_DELAY = 0.25f;

    ShootingAiItemContext(std::shared_ptr<Data::IAiItemData> data,
                          Inventory::Items::Weapon::ProjectileWeaponContext* weapon, EntityContext* owner)
        : AiItemContextDecorator(std::move(data), weapon, owner), _projectileWeaponContext(weapon) {}

    void Tick(float deltaTime) override;

protected:
    void OnUse(const std::shared_ptr<IAiTarget>& target) override;
    void OnEnd(bool success) override;

private:
    Engine::Handle<Inventory::Items::Weapon::ProjectileWeaponContext> _projectileWeaponContext;
    float _elapsedTime = 0;
    bool _used = false;
};

} // namespace Core::Entity::Ai::AiItem
