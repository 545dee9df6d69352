/*
 * Declares the one field a spawnable object's record adds to ObjectData.
 */
#include "Scripts/Db/ItemObject.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void ItemObject::Reflect(Engine::TypeBuilder<ItemObject>& b) {
    b.Base<ObjectData>().Field("FactoryId", &ItemObject::_factoryId);
}

} // namespace Db
