/*
 * Registers a throwing weapon's two designer fields and reports a template whose key is empty,
 * since that key is what the throwable factory is given for each throw.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

void ThrowableWeaponData::Check(const ThrowableWeaponData& data, Engine::ILoadContext& ctx) {
    if (data.ThrowableKey.empty()) Engine::FieldError(ctx, "ThrowableKey", "names no thrown object");
}

void ThrowableWeaponData::Reflect(Engine::TypeBuilder<ThrowableWeaponData>& b) {
    b.Field("Velocity", &ThrowableWeaponData::Velocity).Field("ThrowableKey", &ThrowableWeaponData::ThrowableKey);
}

} // namespace Core::Inventory::Items::Weapon
