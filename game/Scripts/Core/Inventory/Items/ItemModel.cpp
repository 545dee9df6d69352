/*
 * Registers the model's grip points, origin and sounds under string names, including the private
 * grip handles, which the class itself exposes only through getters.
 */
#include "Scripts/Core/Inventory/Items/ItemModel.h"

#include "engine/audio/AudioClipField.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items {

void ItemModel::Reflect(Engine::TypeBuilder<ItemModel>& b) {
    b.Field("_firstGripPoint", &ItemModel::_firstGripPoint)
        .Field("_secondGripPoint", &ItemModel::_secondGripPoint)
        .Field("Origin", &ItemModel::Origin)
        .Field("InteractSound", &ItemModel::InteractSound)
        .Field("SpawnSound", &ItemModel::SpawnSound)
        .Field("RemoveSound", &ItemModel::RemoveSound);
}

} // namespace Core::Inventory::Items
