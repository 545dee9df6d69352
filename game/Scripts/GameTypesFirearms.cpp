/*
 * Registers the firearm contexts as scene components and the shot patterns' data as assets. Two of
 * the components also get a value check, tied to them by passing the result of RegisterComponent
 * straight into AddValueCheck.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Core/Inventory/Items/Weapon/BurstPatternData.h"
#include "Scripts/Core/Inventory/Items/Weapon/CirclePatternData.h"
#include "Scripts/Core/Inventory/Items/Weapon/MultiOriginProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponBulletPatterns.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWithDelay.h"
#include "Scripts/Core/Inventory/Items/Weapon/ShapePatternData.h"
#include "Scripts/Core/Inventory/Items/Weapon/SimpleProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/SniperProjectileWeaponContext.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterFirearmTypes() {
    using namespace Core::Inventory::Items::Weapon;
    using Engine::TypeRegistry;
    using Engine::Di::RegisterAssetType;
    TypeRegistry::RegisterComponent<SimpleProjectileWeaponContext>("SimpleProjectileWeaponContext");
    TypeRegistry::RegisterComponent<SniperProjectileWeaponContext>("SniperProjectileWeaponContext");
    TypeRegistry::RegisterComponent<ProjectileWithDelay>("ProjectileWithDelay");
    // The inner call runs first because its result is the argument that AddValueCheck extends, so
    // the type is registered before its check is attached. The template argument has to name the
    // same class in both calls.
    Engine::AddValueCheck<MultiOriginProjectileWeaponContext>(
        TypeRegistry::RegisterComponent<MultiOriginProjectileWeaponContext>("MultiOriginProjectileWeaponContext"),
        MultiOriginProjectileWeaponContext::Check);
    Engine::AddValueCheck<ProjectileWeaponBulletPatterns>(
        TypeRegistry::RegisterComponent<ProjectileWeaponBulletPatterns>("ProjectileWeaponBulletPatterns"),
        ProjectileWeaponBulletPatterns::Check);
    // Pattern data are assets, not components: they are registered apart from
    // ProjectileWeaponBulletPatterns, the component above.
    RegisterAssetType<BurstPatternData>("BurstPatternData");
    RegisterAssetType<ShapePatternData>("ShapePatternData");
    RegisterAssetType<CirclePatternData>("CirclePatternData");
}

} // namespace Game::Detail
