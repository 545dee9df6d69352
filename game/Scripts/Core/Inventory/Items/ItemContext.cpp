#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items {

void ItemContext::Reflect(Engine::TypeBuilder<ItemContext>& b) {
    b.Base<Entity::EntityContext>().Field("RequireInject", &ItemContext::RequireInject);
}

} // namespace Core::Inventory::Items
