#pragma once
// The fire loop every firearm shares. Others set and clear the fire flag (`_shouldShoot`: the shooting
// actions on the player's button, the AI's shooting item and task); nothing here reacts to input.
// - Every frame the cooldown counter falls by the frame's game-time step, selected or not, and keeps
//   falling below 0 while the gun is idle.
// - Every physics step with the flag set, ShootWithCd fires when the counter is not above 0 and then
//   sets it (not adds) to CoolDown: a trigger held from idle fires in the first physics step, then once
//   per CoolDown rounded up to physics steps.
// - One trigger (Shoot) is, by default, `_shootCount` projectiles from the aim origin, each with its own
//   spread and speed jitter, then OnShoot once. The aim origin is asked afresh for every projectile; a
//   holder without one fires nothing (logged once).
// - The projectile service owns a shot once it is created. Firearms carry no ammunition.
// Derived guns change what one trigger does; their routines end with the weapon's object.
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponData.h"
#include "Scripts/Core/Inventory/Items/Weapon/WeaponContext.h"
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"
#include "Scripts/Core/Projectile/IProjectileService.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>

namespace Core::Inventory::Items::Weapon {

class ProjectileWeaponContext : public WeaponContext {
public:
    /// Name of the origin firearms shoot from.
    static constexpr const char* AIM_ORIGIN = "aim";

    ProjectileWeaponContext() = default;
    /// Copies the designer fields; the counter, the fire flag and the services belong to one instance.
    ProjectileWeaponContext(const ProjectileWeaponContext& other);

    /// Base work, then takes ShootingOrigin from the inventory's origin provider.
    void ItemInit(BaseInventory& inventory) override;
    /// Seconds between triggers.
    virtual float CoolDown() const { return _cooldown; }
    /// Fires when the cooldown has run out, then restarts it at CoolDown.
    virtual void ShootWithCd();
    /// One trigger: `_shootCount` projectiles from the aim origin, then OnShoot.
    virtual void Shoot();
    /// A spread vector across the aim: a random point of the unit disc in the plane across `origin`'s
    /// forward, times `_inaccuracy`. Aiming straight up or down, the plane takes the origin's own up.
    virtual Engine::Vector3 GetInaccuracy(const Engine::Transform& origin) const;
    /// The effects of one trigger (flash, sound, animation).
    virtual void OnShoot() = 0;

    /// The aim origin the holder's origin provider chooses for this item now; null without one.
    Engine::Transform* GetOrigin();
    /// Hands one projectile to the projectile service: from `position` along `direction` + `inaccuracy`
    /// (not normalised again), at GetVelocity, owned by the holder.
    void CreateProjectile(const Engine::Vector3& position, const Engine::Vector3& direction,
                          const Engine::Vector3& inaccuracy);
    /// Velocity plus a uniform jitter in [-_velocityRandomizeMlp, +_velocityRandomizeMlp].
    float GetVelocity() const;
    /// The forward of `origin`.
    static Engine::Vector3 GetDir(const Engine::Transform& origin) { return origin.Forward(); }
    /// Sets the fire flag.
    void SetShootStatus(bool status) { _shouldShoot = status; }
    /// The aim origin's position plus its rotation applied to `_spawnOffset`; the weapon's position
    /// without an aim origin.
    Engine::Vector3 SpawnPos();
    const ProjectileWeaponData& WeaponData() const { return _weaponData; }
    /// Seconds until the next trigger may fire (below 0 while idle).
    float CurrentCooldown() const { return _currentCooldown; }
    /// The holder's origin provider; null before ItemInit or when the inventory names none.
    Origins::BaseOriginProvider* ShootingOrigin() const { return _shootingOrigin.Get(); }

    /// Base injection, then the projectile service.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    static void Reflect(Engine::TypeBuilder<ProjectileWeaponContext>& b);

    /// The fire flag, written directly by whoever pulls the trigger; starts false.
    bool _shouldShoot = false;

protected:
    /// The cooldown counter falls by the frame's game-time step.
    void Update() override;
    /// Fires while the flag is set.
    void FixedUpdate() override;

    /// The aim origin, or null after logging once that the holder has none.
    Engine::Transform* AimOriginOrReport();
    /// Plays `clip` once as a 3D sound at the static origin (the weapon's position without one).
    void PlayShotSound(const std::shared_ptr<Engine::Audio::AudioClip>& clip, float volume);
    /// Asks the first-person animation sequencer to play "Shoot" (PlayAnim: first-person view only).
    void PlayShootAnimation();
    /// Logs `message` once per weapon.
    void ReportOnce(const std::string& message);

    ProjectileWeaponData _weaponData;
    Engine::Vector3 _spawnOffset{0};
    float _cooldown = 0;
    float _inaccuracy = 0;
    int _shootCount = 1;
    float _bulletLifetime = 1;
    float _velocityRandomizeMlp = 0;
    float _currentCooldown = 0;

private:
    Engine::Handle<Origins::BaseOriginProvider> _shootingOrigin;
    std::shared_ptr<Projectile::IProjectileService> _projectileService;
    bool _reported = false;
};

} // namespace Core::Inventory::Items::Weapon
