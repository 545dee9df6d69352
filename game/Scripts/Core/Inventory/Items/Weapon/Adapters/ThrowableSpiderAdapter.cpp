/*
 * Throws for a spider head without waiting for an animation, so no busy flag is needed. The start
 * point is looked up on each call and lies one unit ahead of the gun origin; a missing provider or
 * origin gives none.
 */
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableSpiderAdapter.h"

#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"

namespace Core::Inventory::Items::Weapon::Adapters {

void ThrowableSpiderAdapter::Throw() { Context().ThrowObject(); }

std::optional<Engine::Vector3> ThrowableSpiderAdapter::GetSpawnOriginPos() {
    Origins::BaseOriginProvider* origins = Context().ShootingOrigin.Get();
    Engine::Transform* gun = origins ? origins->GetOrigin(GUN_ORIGIN) : nullptr;
    if (!gun) return std::nullopt;
    return gun->Position() + gun->Rotation() * Engine::Math::Forward;
}

} // namespace Core::Inventory::Items::Weapon::Adapters
