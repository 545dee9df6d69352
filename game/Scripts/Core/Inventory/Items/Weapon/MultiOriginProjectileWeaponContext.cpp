/*
 * Fires a volley by shuffling the barrel names and walking a random-length front part of the list.
 * Each name is resolved through the holder's origin provider at the moment of firing, and the
 * barrel found supplies the projectile's start, direction and spread as well as the flash's
 * parent. Missing names or a missing provider end the shot before anything is spawned.
 */
#include "Scripts/Core/Inventory/Items/Weapon/MultiOriginProjectileWeaponContext.h"

#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Utils/Util.h"

#include "engine/audio/AudioClipField.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Core::Inventory::Items::Weapon {

MultiOriginProjectileWeaponContext::MultiOriginProjectileWeaponContext(const MultiOriginProjectileWeaponContext& other)
    : ProjectileWeaponContext(other), ShootSound(other.ShootSound), _shootSoundVolume(other._shootSoundVolume),
      _muzzleName(other._muzzleName), _muzzleFPVScale(other._muzzleFPVScale), _originNames(other._originNames) {}

void MultiOriginProjectileWeaponContext::Shoot() {
    if (_originNames.empty()) {
        ReportOnce(GetGameObject().Name() + " names no barrels in _originNames: it cannot fire");
        return;
    }
    Origins::BaseOriginProvider* provider = ShootingOrigin();
    if (!provider) {
        ReportOnce(GetGameObject().Name() + " has no origin provider: it cannot fire");
        return;
    }
    // The upper bound is exclusive, hence the + 1: four names give a count from 1 to 4.
    const int count = Engine::Random::Range(1, static_cast<int>(_originNames.size()) + 1);
    // Taking the front of a shuffled list picks without repeats. If A, B, C becomes C, A, B and
    // the count is 2, C and A fire.
    Utils::Util::Shuffle(_originNames);
    for (int i = 0; i < count; ++i) {
        Engine::Transform* barrel = provider->GetOrigin(_originNames[static_cast<std::size_t>(i)]);
        // A name the provider cannot resolve is skipped but still uses up its turn, so the volley
        // may be smaller than the count.
        if (!barrel) continue;
        CreateProjectile(barrel->Position(), barrel->Forward(), GetInaccuracy(*barrel));
        FlashAt(*barrel);
    }
    PlayShotSound(ShootSound, _shootSoundVolume);
}

void MultiOriginProjectileWeaponContext::FlashAt(Engine::Transform& barrel) {
    const auto& factory = VFXFactory();
    ::VFXData::VFXContext* flash = nullptr;
    if (_muzzleName.empty() || !factory || !factory->TryGetParticle(_muzzleName, flash) || !flash) return;
    _vfxContext = flash;
    flash->GetTransform().SetParent(&barrel, true);
    // The world pose is set after parenting, so the flash sits on the barrel and follows it from
    // then on.
    flash->SetPosAndRotation(barrel.Position(), barrel.Rotation());
    flash->GetTransform().SetLocalScale(IsTpvMode() ? Engine::Vector3(1) : _muzzleFPVScale);
    flash->Play();
    // The flash goes back under the same name it was rented by, so both calls must use
    // `_muzzleName`.
    factory->ReleaseOnDestroyAndForget(_muzzleName, flash, &barrel);
}

void MultiOriginProjectileWeaponContext::Check(const MultiOriginProjectileWeaponContext& weapon,
                                               Engine::ILoadContext& ctx) {
    if (weapon._originNames.empty())
        Engine::FieldError(ctx, "_originNames", "a multi-barrel gun needs at least one origin name");
}

void MultiOriginProjectileWeaponContext::Reflect(Engine::TypeBuilder<MultiOriginProjectileWeaponContext>& b) {
    b.Base<ProjectileWeaponContext>()
        .Field("ShootSound", &MultiOriginProjectileWeaponContext::ShootSound)
        .Field("_shootSoundVolume", &MultiOriginProjectileWeaponContext::_shootSoundVolume)
        .Field("_muzzleName", &MultiOriginProjectileWeaponContext::_muzzleName)
        .Field("_muzzleFPVScale", &MultiOriginProjectileWeaponContext::_muzzleFPVScale)
        .Field("_originNames", &MultiOriginProjectileWeaponContext::_originNames);
}

} // namespace Core::Inventory::Items::Weapon
