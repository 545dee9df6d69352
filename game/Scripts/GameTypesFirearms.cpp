#include "Scripts/GameTypes.h"

#include "Scripts/Core/Inventory/Items/Weapon/BurstPatternData.h"
#include "Scripts/Core/Inventory/Items/Weapon/CirclePatternData.h"
#include "Scripts/Core/Inventory/Items/Weapon/ShapePatternData.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterFirearmTypes() {
    using namespace Core::Inventory::Items::Weapon;
    using Engine::Di::RegisterAssetType;
    RegisterAssetType<BurstPatternData>("BurstPatternData");
    RegisterAssetType<ShapePatternData>("ShapePatternData");
    RegisterAssetType<CirclePatternData>("CirclePatternData");
}

} // namespace Game::Detail
