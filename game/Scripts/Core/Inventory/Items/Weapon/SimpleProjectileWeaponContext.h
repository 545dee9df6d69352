#pragma once
// The plain gun: the shared fire loop with a muzzle flash, a shot sound and the "Shoot" animation per
// trigger. The flash is rented once and moved to the muzzle for every shot (WeaponEffect); its scale
// follows the view (the rented effect's own scale in third person, _muzzleFPVScale in first person) and
// it stays dark while violence is switched off.
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/WeaponEffect.h"

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Core::Inventory::Items::Weapon {

class SimpleProjectileWeaponContext : public ProjectileWeaponContext {
public:
    SimpleProjectileWeaponContext() = default;
    SimpleProjectileWeaponContext(const SimpleProjectileWeaponContext& other);

    /// Base work, then rents the muzzle effect and parks it at the static origin.
    void ItemInit(BaseInventory& inventory) override;
    /// Flash at the aim origin, the shot sound at the static origin, then "Shoot".
    void OnShoot() override;

    /// The rented muzzle effect; null when there is none.
    ::VFXData::VFXContext* MuzzleEffect() const { return _vfxContext.Get(); }

    static void Reflect(Engine::TypeBuilder<SimpleProjectileWeaponContext>& b);

    /// Played once per trigger; none for silence.
    std::shared_ptr<Engine::Audio::AudioClip> ShootSound;

protected:
    /// Gives the muzzle effect back to its pool.
    void OnDestroy() override;

    float _shootSoundVolume = 0.1f;
    std::string _muzzleName;
    Engine::Vector3 _muzzleFPVScale{1};
    WeaponEffect _vfxContext;
    Engine::Vector3 _muzzleTPVScale{1};
};

} // namespace Core::Inventory::Items::Weapon
