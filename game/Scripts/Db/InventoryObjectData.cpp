/*
 * Declares the item's factory key and its Savable flag on top of the fields of ObjectData.
 */
#include "Scripts/Db/InventoryObjectData.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void InventoryObjectData::Reflect(Engine::TypeBuilder<InventoryObjectData>& b) {
    b.Base<ObjectData>()
        .Field("InventoryObjectId", &InventoryObjectData::_inventoryObjectId)
        .Field("Savable", &InventoryObjectData::_savable);
}

} // namespace Db
