/*
 * Sets the charge off on demand, passes its blast on to special receivers and announces its
 * destruction to subscribers.
 */
#include "Scripts/Core/Inventory/Items/Weapon/RemoteExplosionEntity.h"

#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Inventory/Items/Weapon/ISpecialExplosionHandler.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

void RemoteExplosionEntity::RemoteDetonate() { ExplosionVFX(); }

void RemoteExplosionEntity::OnAccept(Entity::InteractionLogic::EntityDamagable& damage, const Engine::Vector3&) {
    // Receivers that do not implement the interface are skipped here.
    if (auto* handler = dynamic_cast<ISpecialExplosionHandler*>(&damage)) handler->Handle();
}

void RemoteExplosionEntity::OnDestroy() {
    // Execute must precede Dispose, since a disposed command no longer reaches its subscribers.
    _onDestroyed->Execute(this);
    _onDestroyed->Dispose();
}

void RemoteExplosionEntity::Reflect(Engine::TypeBuilder<RemoteExplosionEntity>& b) { b.Base<ExplosionEntity>(); }

} // namespace Core::Inventory::Items::Weapon
