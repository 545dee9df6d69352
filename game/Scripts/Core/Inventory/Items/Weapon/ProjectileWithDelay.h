#pragma once
// The charge-up gun. A trigger starts a charge (glow at the muzzle, charge sound) and returns at once;
// the shot follows `_cooldown` seconds of game time later (not `_delayTime`), in the frame update, as
// the default trigger: `_shootCount` projectiles, then the muzzle flash, shot sound and "Shoot". The fire
// loop's cooldown is `_delayTime` + `_cooldown`, so the next charge may start that long after this one.
// A charge already waiting when the trigger is released still fires; the weapon's destruction ends it.
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/WeaponEffect.h"

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Cancellation.h"

#include <memory>
#include <string>

namespace Core::Inventory::Items::Weapon {

class ProjectileWithDelay : public ProjectileWeaponContext {
public:
    ProjectileWithDelay() = default;
    ProjectileWithDelay(const ProjectileWithDelay& other);

    /// `_delayTime` + `_cooldown`.
    float CoolDown() const override { return _delayTime + _cooldown; }
    /// Base work, then rents the muzzle and charge effects and parks them at the static origin.
    void ItemInit(BaseInventory& inventory) override;
    /// Starts the charge and returns at once.
    void Shoot() override;
    /// Flash at the aim origin, the shot sound at the static origin, then "Shoot".
    void OnShoot() override;

    /// The rented muzzle and charge effects; null when there are none.
    ::VFXData::VFXContext* MuzzleEffect() const { return _vfxContext.Get(); }
    ::VFXData::VFXContext* ChargeEffect() const { return _delayVfxContext.Get(); }

    static void Reflect(Engine::TypeBuilder<ProjectileWithDelay>& b);

    /// Played with the shot; none for silence.
    std::shared_ptr<Engine::Audio::AudioClip> ShootSound;

protected:
    /// Gives both effects back to their pools.
    void OnDestroy() override;

private:
    /// Glow and charge sound, the wait, then the default trigger.
    Engine::Async::Task<void> Charge(Engine::CancellationToken token);

    float _delayTime = 0.5f;
    float _shootSoundVolume = 0.1f;
    std::string _muzzleName;
    std::shared_ptr<Engine::Audio::AudioClip> _delaySound;
    float _delaySoundVolume = 0.1f;
    std::string _delayFXName;
    WeaponEffect _vfxContext;
    WeaponEffect _delayVfxContext;
};

} // namespace Core::Inventory::Items::Weapon
