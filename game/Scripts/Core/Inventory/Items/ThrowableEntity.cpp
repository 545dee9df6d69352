/*
 * Registers the body handle for templates; the owner is not registered, as it is set at run time.
 */
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items {

void ThrowableEntity::Reflect(Engine::TypeBuilder<ThrowableEntity>& b) {
    b.Base<Entity::EntityContext>().Field("_targetRigidBody", &ThrowableEntity::_targetRigidBody);
}

} // namespace Core::Inventory::Items
