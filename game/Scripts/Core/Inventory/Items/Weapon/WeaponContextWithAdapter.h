#pragma once
// A weapon whose use depends on who holds it: when it joins an inventory it picks a strategy object
// for its holder (TryGetWeaponAdapter), and keeps it for its life. No strategy means the weapon does
// nothing when used.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/WeaponContext.h"

#include <memory>

namespace Core::Inventory::Items::Weapon {

template <class TAdapter>
class WeaponContextWithAdapter : public WeaponContext {
public:
    WeaponContextWithAdapter() = default;
    /// Copies the designer fields; the strategy belongs to one instance.
    WeaponContextWithAdapter(const WeaponContextWithAdapter& other) : WeaponContext(other) {}

    /// Remembers the inventory, then picks the strategy for the owner and its controlling adapter.
    void ItemInit(BaseInventory& inventory) override {
        WeaponContext::ItemInit(inventory);
        Entity::Characters::Adapters::IEntityAdapter* adapter = nullptr;
        if (auto* controllable = dynamic_cast<Entity::Characters::Adapters::IControllableEntity*>(Owner()))
            adapter = controllable->Adapter();
        WeaponAdapter = TryGetWeaponAdapter(Owner(), adapter);
    }

    /// The strategy for `owner`; null when the weapon cannot be used by it.
    virtual std::unique_ptr<TAdapter> TryGetWeaponAdapter(Entity::EntityContext* owner,
                                                          Entity::Characters::Adapters::IEntityAdapter* adapter) = 0;

    /// The strategy picked at ItemInit; null when none.
    std::unique_ptr<TAdapter> WeaponAdapter;
};

} // namespace Core::Inventory::Items::Weapon
