#pragma once
// A weapon strategy bound to its weapon of class T. The weapon owns the strategy, so the reference
// lives exactly as long as the strategy.
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/IWeaponAdapter.h"

namespace Core::Inventory::Items::Weapon::Adapters {

template <class T>
class WeaponAdapter : public IWeaponAdapter {
public:
    explicit WeaponAdapter(T& context) : _context(context) {}
    /// The weapon that owns this strategy.
    T& Context() const { return _context; }

private:
    T& _context;
};

} // namespace Core::Inventory::Items::Weapon::Adapters
