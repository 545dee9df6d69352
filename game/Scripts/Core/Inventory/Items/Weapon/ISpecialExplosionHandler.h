#pragma once
// A damage receiver that reacts when a remote charge's blast reaches it (a head's back tank).
namespace Core::Inventory::Items::Weapon {

class ISpecialExplosionHandler {
public:
    virtual ~ISpecialExplosionHandler() = default;
    /// Called once per receiver a remote charge's blast damages, after the damage.
    virtual void Handle() = 0;
};

} // namespace Core::Inventory::Items::Weapon
