#pragma once
// The damage receiver of a remote charge: any bullet, blow or blast sets the charge off, with no
// effects and no damage.
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"

namespace Core::Inventory::Items::Weapon {
class RemoteExplosionEntity;
}

namespace Core::Entity::InteractionLogic {

class ExplosionDamagable final : public EntityDamagable {
public:
    void DoDamageWithEffects(HealthSystem::DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                             HealthSystem::DamageType type) override;
    void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) override;

    static void Reflect(Engine::TypeBuilder<ExplosionDamagable>& b);

private:
    void Detonate();

    Engine::Handle<Inventory::Items::Weapon::RemoteExplosionEntity> _remoteExplosion;
};

} // namespace Core::Entity::InteractionLogic
