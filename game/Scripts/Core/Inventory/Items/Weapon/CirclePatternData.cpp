/*
 * Exposes the held arc pattern to the reflection system as one field, named like the member.
 */
#include "Scripts/Core/Inventory/Items/Weapon/CirclePatternData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

void CirclePatternData::Reflect(Engine::TypeBuilder<CirclePatternData>& b) {
    b.Field("_pattern", &CirclePatternData::_pattern);
}

} // namespace Core::Inventory::Items::Weapon
