/*
 * Registers the held item model as a scene component, the single entry this function adds.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Core/Inventory/Items/ItemModel.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterItemModelTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Core::Inventory::Items::ItemModel>("ItemModel");
}

} // namespace Game::Detail
