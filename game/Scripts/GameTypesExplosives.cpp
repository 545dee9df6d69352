/*
 * Registers the thrown and placed entities as scene components, so they can be part of scene
 * content like other components. No assets or value checks are added for them here.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Core/Inventory/Items/SnapObject.h"
#include "Scripts/Core/Inventory/Items/Weapon/ExplosionEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/LaserExplosionEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/RemoteExplosionEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/SpiderGranadaEntity.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterExplosiveTypes() {
    using namespace Core::Inventory::Items;
    using Engine::TypeRegistry;
    // SnapObject sits directly in Items, while the entities below belong to the nested Weapon
    // namespace and need that prefix.
    TypeRegistry::RegisterComponent<SnapObject>("SnapObject");
    TypeRegistry::RegisterComponent<Weapon::ExplosionEntity>("ExplosionEntity");
    TypeRegistry::RegisterComponent<Weapon::SpiderGranadaEntity>("SpiderGranadaEntity");
    TypeRegistry::RegisterComponent<Weapon::RemoteExplosionEntity>("RemoteExplosionEntity");
    TypeRegistry::RegisterComponent<Weapon::LaserExplosionEntity>("LaserExplosionEntity");
}

} // namespace Game::Detail
