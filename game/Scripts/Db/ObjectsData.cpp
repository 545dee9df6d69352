/*
 * Ties the content names of the default object and the three record lists to the members that the
 * IObjectsData getters return.
 */
#include "Scripts/Db/ObjectsData.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void ObjectsData::Reflect(Engine::TypeBuilder<ObjectsData>& b) {
    b.Field("DefaultSelected", &ObjectsData::_defaultSelected)
        .Field("CharacterDataSo", &ObjectsData::_characterDataSo)
        .Field("ItemsObjectDataSo", &ObjectsData::_itemsObjectDataSo)
        .Field("InventoryObjectData", &ObjectsData::_inventoryObjectData);
}

} // namespace Db
