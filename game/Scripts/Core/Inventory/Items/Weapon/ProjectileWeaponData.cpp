/*
 * Exposes the muzzle speed and projectile key to reflection, so weapons can carry them as one
 * nested field.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

void ProjectileWeaponData::Reflect(Engine::TypeBuilder<ProjectileWeaponData>& b) {
    b.Field("Velocity", &ProjectileWeaponData::Velocity).Field("ProjectileKey", &ProjectileWeaponData::ProjectileKey);
}

} // namespace Core::Inventory::Items::Weapon
