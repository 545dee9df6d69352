#pragma once
// The multi-barrel gun. Each trigger fires one projectile from each of a random number (1 to all) of
// distinct barrels, named by `_originNames` in the holder's origin provider: the names are shuffled in
// place (the order carries over to the next trigger) and the first ones fire. Each barrel rents its own
// flash, parented to that barrel and returned when the barrel is destroyed or the flash has run its
// course; one shot sound follows the volley. `_shootCount` is not used and there is no "Shoot" animation.
// An empty `_originNames` is a content error reported at load; at run time such a gun logs once and
// fires nothing.
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"
#include "Scripts/VFXData/VFXContext.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::Inventory::Items::Weapon {

class MultiOriginProjectileWeaponContext final : public ProjectileWeaponContext {
public:
    MultiOriginProjectileWeaponContext() = default;
    MultiOriginProjectileWeaponContext(const MultiOriginProjectileWeaponContext& other);

    /// One volley from a random subset of the barrels, then the shot sound.
    void Shoot() override;
    /// Nothing: the volley plays its own effects.
    void OnShoot() override {}

    /// The barrel names in their current (shuffled) order.
    const std::vector<std::string>& OriginNames() const { return _originNames; }

    /// Reports an empty `_originNames`.
    static void Check(const MultiOriginProjectileWeaponContext& weapon, Engine::ILoadContext& ctx);
    static void Reflect(Engine::TypeBuilder<MultiOriginProjectileWeaponContext>& b);

    /// Played once per volley; none for silence.
    std::shared_ptr<Engine::Audio::AudioClip> ShootSound;

private:
    /// The flash of one barrel, returned when `barrel` is destroyed or the flash ends.
    void FlashAt(Engine::Transform& barrel);

    float _shootSoundVolume = 0.1f;
    std::string _muzzleName;
    Engine::Vector3 _muzzleFPVScale{1};
    std::vector<std::string> _originNames;
    /// The flash rented last.
    Engine::Handle<::VFXData::VFXContext> _vfxContext;
};

} // namespace Core::Inventory::Items::Weapon
