#include "Scripts/Db/ObjectDataSo.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void CharacterDataSo::Reflect(Engine::TypeBuilder<CharacterDataSo>& b) { ReflectModel(b); }

void ItemObjectDataSo::Reflect(Engine::TypeBuilder<ItemObjectDataSo>& b) { ReflectModel(b); }

void InventoryObjectDataSo::Reflect(Engine::TypeBuilder<InventoryObjectDataSo>& b) { ReflectModel(b); }

} // namespace Db
