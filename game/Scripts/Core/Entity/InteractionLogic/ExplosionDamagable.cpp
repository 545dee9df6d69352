/*
 * Turns both damage entries of EntityDamagable into one call of the charge's RemoteDetonate; the
 * hit point and damage type are ignored, and the damage record is left unchanged.
 */
#include "Scripts/Core/Entity/InteractionLogic/ExplosionDamagable.h"

#include "Scripts/Core/Inventory/Items/Weapon/RemoteExplosionEntity.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

void ExplosionDamagable::DoDamageWithEffects(HealthSystem::DamageArgs&, const Engine::Vector3&, const Engine::Vector3&,
                                             HealthSystem::DamageType) {
    Detonate();
}

void ExplosionDamagable::DoDamage(HealthSystem::DamageArgs&, HealthSystem::DamageType) { Detonate(); }

void ExplosionDamagable::Detonate() {
    // A field left unset, or a charge already destroyed, makes the hit do nothing.
    if (Inventory::Items::Weapon::RemoteExplosionEntity* charge = _remoteExplosion.Get()) charge->RemoteDetonate();
}

void ExplosionDamagable::Reflect(Engine::TypeBuilder<ExplosionDamagable>& b) {
    b.Base<EntityDamagable>().Field("_remoteExplosion", &ExplosionDamagable::_remoteExplosion);
}

} // namespace Core::Entity::InteractionLogic
