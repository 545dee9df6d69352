#pragma once
// Marks an explosive whose blast special receivers react to (the remote charge).
namespace Core::Inventory::Items::Weapon {

class ISpecialExplosionSource {
public:
    virtual ~ISpecialExplosionSource() = default;
};

} // namespace Core::Inventory::Items::Weapon
