#pragma once
// The strategy a weapon picks when it joins an inventory, for how its holder (a body, a head) uses it.
namespace Core::Inventory::Items::Weapon::Adapters {

class IWeaponAdapter {
public:
    virtual ~IWeaponAdapter() = default;
};

} // namespace Core::Inventory::Items::Weapon::Adapters
