/*
 * Splits a trigger in two: Shoot starts a detached Charge, which plays the glow and charge sound,
 * waits, and then runs the base Shoot, which ends in this class's OnShoot. Two effects are rented
 * in ItemInit, moved to the aim origin when played and returned in OnDestroy.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWithDelay.h"

#include "engine/async/Waits.h"
#include "engine/audio/AudioClipField.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

ProjectileWithDelay::ProjectileWithDelay(const ProjectileWithDelay& other)
    : ProjectileWeaponContext(other), ShootSound(other.ShootSound), _delayTime(other._delayTime),
      _shootSoundVolume(other._shootSoundVolume), _muzzleName(other._muzzleName), _delaySound(other._delaySound),
      _delaySoundVolume(other._delaySoundVolume), _delayFXName(other._delayFXName) {}

void ProjectileWithDelay::ItemInit(BaseInventory& inventory) {
    // Must come first: it sets the origin provider that ShootingOrigin reads below.
    ProjectileWeaponContext::ItemInit(inventory);
    Origins::BaseOriginProvider* provider = ShootingOrigin();
    Engine::Transform* staticOrigin = provider ? provider->GetStaticOrigin() : nullptr;
    _vfxContext.Rent(VFXFactory(), _muzzleName, staticOrigin);
    _delayVfxContext.Rent(VFXFactory(), _delayFXName, staticOrigin);
}

// Nobody awaits the task, so the destroy token is what ends it early.
void ProjectileWithDelay::Shoot() { Charge(DestroyToken()).Forget(); }

Engine::Async::Task<void> ProjectileWithDelay::Charge(Engine::CancellationToken token) {
    if (Engine::Transform* aim = GetOrigin())
        if (::VFXData::VFXContext* glow = _delayVfxContext.MoveTo(*aim)) glow->Play();
    PlayShotSound(_delaySound, _delaySoundVolume);
    // With `_cooldown` 1 and `_delayTime` 0.5 the shot comes at 1 s and the next charge may start
    // from 1.5 s. Cancelling the token ends the coroutine here, so the line below does not run on
    // a destroyed weapon.
    co_await Engine::Async::Delay(_cooldown, token);
    // The qualified name matters: a plain Shoot() would dispatch back to this class and start
    // another charge.
    ProjectileWeaponContext::Shoot();
}

void ProjectileWithDelay::OnShoot() {
    if (Engine::Transform* aim = GetOrigin())
        if (::VFXData::VFXContext* muzzle = _vfxContext.MoveTo(*aim)) muzzle->Play();
    PlayShotSound(ShootSound, _shootSoundVolume);
    PlayShootAnimation();
}

void ProjectileWithDelay::OnDestroy() {
    _vfxContext.Return();
    _delayVfxContext.Return();
    ProjectileWeaponContext::OnDestroy();
}

void ProjectileWithDelay::Reflect(Engine::TypeBuilder<ProjectileWithDelay>& b) {
    b.Base<ProjectileWeaponContext>()
        .Field("_delayTime", &ProjectileWithDelay::_delayTime)
        .Field("ShootSound", &ProjectileWithDelay::ShootSound)
        .Field("_shootSoundVolume", &ProjectileWithDelay::_shootSoundVolume)
        .Field("_muzzleName", &ProjectileWithDelay::_muzzleName)
        .Field("_delaySound", &ProjectileWithDelay::_delaySound)
        .Field("_delaySoundVolume", &ProjectileWithDelay::_delaySoundVolume)
        .Field("_delayFXName", &ProjectileWithDelay::_delayFXName);
}

} // namespace Core::Inventory::Items::Weapon
