/*
 * Exposes the nested pattern to reflection; the offsets themselves are listed by
 * ShapeShootPattern's own Reflect.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ShapePatternData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

void ShapePatternData::Reflect(Engine::TypeBuilder<ShapePatternData>& b) {
    b.Field("_pattern", &ShapePatternData::_pattern);
}

} // namespace Core::Inventory::Items::Weapon
