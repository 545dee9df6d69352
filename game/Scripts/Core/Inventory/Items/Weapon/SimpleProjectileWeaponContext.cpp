/*
 * Adds flash, sound and animation to the shared fire loop. ItemInit rents the muzzle effect and
 * notes its scale, OnShoot moves, scales and plays it, and OnDestroy returns it.
 */
#include "Scripts/Core/Inventory/Items/Weapon/SimpleProjectileWeaponContext.h"

#include "Scripts/Ui/CheatPanel/CheatSettings.h"

#include "engine/audio/AudioClipField.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

SimpleProjectileWeaponContext::SimpleProjectileWeaponContext(const SimpleProjectileWeaponContext& other)
    : ProjectileWeaponContext(other), ShootSound(other.ShootSound), _shootSoundVolume(other._shootSoundVolume),
      _muzzleName(other._muzzleName), _muzzleFPVScale(other._muzzleFPVScale) {}

void SimpleProjectileWeaponContext::ItemInit(BaseInventory& inventory) {
    ProjectileWeaponContext::ItemInit(inventory);
    Origins::BaseOriginProvider* provider = ShootingOrigin();
    // The scale is read right after renting, before OnShoot first overwrites it; without an effect
    // it stays at 1.
    if (_vfxContext.Rent(VFXFactory(), _muzzleName, provider ? provider->GetStaticOrigin() : nullptr))
        _muzzleTPVScale = _vfxContext.Get()->GetTransform().LocalScale();
}

void SimpleProjectileWeaponContext::OnShoot() {
    if (Engine::Transform* aim = GetOrigin())
        if (::VFXData::VFXContext* muzzle = _vfxContext.MoveTo(*aim)) {
            // Set on each shot, because the view may have changed since the last one.
            muzzle->GetTransform().SetLocalScale(IsTpvMode() ? _muzzleTPVScale : _muzzleFPVScale);
            // A true ViolanceStatus suppresses only the flash; the sound and animation below still
            // play.
            if (!Ui::CheatPanel::CheatSettings::ViolanceStatus) muzzle->Play();
        }
    PlayShotSound(ShootSound, _shootSoundVolume);
    PlayShootAnimation();
}

void SimpleProjectileWeaponContext::OnDestroy() {
    // Handed back before the base class tears down.
    _vfxContext.Return();
    ProjectileWeaponContext::OnDestroy();
}

void SimpleProjectileWeaponContext::Reflect(Engine::TypeBuilder<SimpleProjectileWeaponContext>& b) {
    b.Base<ProjectileWeaponContext>()
        .Field("ShootSound", &SimpleProjectileWeaponContext::ShootSound)
        .Field("_shootSoundVolume", &SimpleProjectileWeaponContext::_shootSoundVolume)
        .Field("_muzzleName", &SimpleProjectileWeaponContext::_muzzleName)
        .Field("_muzzleFPVScale", &SimpleProjectileWeaponContext::_muzzleFPVScale);
}

} // namespace Core::Inventory::Items::Weapon
