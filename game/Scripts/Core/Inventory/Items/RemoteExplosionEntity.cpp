/*
 * Registers the type with the engine's reflection, naming ThrowableEntity as base and adding no
 * fields.
 */
#include "Scripts/Core/Inventory/Items/RemoteExplosionEntity.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items {

void RemoteExplosionEntity::Reflect(Engine::TypeBuilder<RemoteExplosionEntity>& b) { b.Base<ThrowableEntity>(); }

} // namespace Core::Inventory::Items
