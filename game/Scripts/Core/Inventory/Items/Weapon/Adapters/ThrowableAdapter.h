#pragma once
// How a holder throws: where the thrown object starts, what it is thrown at, and the throw itself,
// which ends in the weapon's CreateItem, OnShoot and QuantityChange.
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/WeaponAdapter.h"

#include "engine/core/Math.h"

#include <optional>

namespace Core::Inventory::Items::Weapon {
class ThrowableWeaponContext;
}

namespace Core::Inventory::Items::Weapon::Adapters {

class ThrowableAdapter : public WeaponAdapter<ThrowableWeaponContext> {
public:
    using WeaponAdapter::WeaponAdapter;

    /// One throw (with or without an animation first).
    virtual void Throw() = 0;
    /// The world point the thrown object starts from; none when the holder has no such point now.
    virtual std::optional<Engine::Vector3> GetSpawnOriginPos() = 0;
    /// The world point the thrown object is aimed at.
    virtual Engine::Vector3 GetTargetPosition() = 0;
};

} // namespace Core::Inventory::Items::Weapon::Adapters
