/*
 * Registers the embedded pattern as one field, so its own reflected settings belong to this asset.
 */
#include "Scripts/Core/Inventory/Items/Weapon/BurstPatternData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

void BurstPatternData::Reflect(Engine::TypeBuilder<BurstPatternData>& b) {
    b.Field("_pattern", &BurstPatternData::_pattern);
}

} // namespace Core::Inventory::Items::Weapon
