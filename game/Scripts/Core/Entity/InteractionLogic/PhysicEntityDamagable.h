#pragma once
// The damage receiver of a physics prop: bullets and blasts push it, and hard contacts hurt it.
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"

#include "engine/physics/Rigidbody.h"

namespace Core::Entity::InteractionLogic {

class PhysicEntityDamagable final : public EntityDamagable {
public:
    /// Looks up the prop's rigid body when the template left it unset.
    void OnStart() override;
    /// Effects with the bullet's direction standing in for the normal (the particle faces back along
    /// the bullet's path), then a push along that direction of the scaled HitForce at `pos`.
    void DoDamageBullet(HealthSystem::DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                        const Engine::Vector3& bulletVel) override;
    /// Effects, then a push along `direction` of the scaled HitForce at `pos`.
    void DoDamageExplosion(HealthSystem::DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                           const Engine::Vector3& direction) override;
    /// A contact of impulse per unit mass at or above the impact speed hurts in proportion to it.
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<PhysicEntityDamagable>& b);

private:
    void Push(const Engine::Vector3& force, const Engine::Vector3& pos);

    Engine::Handle<Engine::Physics::Rigidbody> _rigidbody;
    /// Impulse per unit mass at which contacts start to hurt.
    float _impactSpeed = 5;
    /// Damage at exactly that speed.
    float _impactDamage = 10;
    bool _ignoreImapct = false;
};

} // namespace Core::Entity::InteractionLogic
