/*
 * Registers the weapons that are not firearms as scene components, each with a value check
 * attached. A check receives the weapon as const, so it can inspect the values but not correct
 * them through that reference, along with the load context.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Core/Inventory/Items/Weapon/C4WeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/MeleeWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/SpawnLifeEntityWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterWeaponTypes() {
    using Engine::TypeRegistry;
    namespace Weapon = Core::Inventory::Items::Weapon;
    Engine::AddValueCheck<Weapon::MeleeWeaponContext>(
        TypeRegistry::RegisterComponent<Weapon::MeleeWeaponContext>("MeleeWeaponContext"),
        Weapon::MeleeWeaponContext::Check);
    Engine::AddValueCheck<Weapon::ThrowableWeaponContext>(
        TypeRegistry::RegisterComponent<Weapon::ThrowableWeaponContext>("ThrowableWeaponContext"),
        Weapon::ThrowableWeaponContext::Check);
    // Passes the C4 weapon on to the throwable weapon's check, which works because it converts to
    // that type.
    Engine::AddValueCheck<Weapon::C4WeaponContext>(
        TypeRegistry::RegisterComponent<Weapon::C4WeaponContext>("C4WeaponContext"),
        [](const Weapon::C4WeaponContext& weapon, Engine::ILoadContext& ctx) {
            // A rule added to the throwable check therefore applies to C4 as well; rules for C4
            // alone belong in this lambda.
            Weapon::ThrowableWeaponContext::Check(weapon, ctx);
        });
    Engine::AddValueCheck<Weapon::SpawnLifeEntityWeaponContext>(
        TypeRegistry::RegisterComponent<Weapon::SpawnLifeEntityWeaponContext>("SpawnLifeEntityWeaponContext"),
        Weapon::SpawnLifeEntityWeaponContext::Check);
}

} // namespace Game::Detail
