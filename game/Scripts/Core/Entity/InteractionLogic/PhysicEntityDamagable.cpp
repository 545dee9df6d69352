/*
 * Turns bullets, blasts and hard contacts into damage on a prop with a rigid body. Bullets and
 * blasts run the inherited damage and effects step and then Push; a contact only does damage, as
 * the physics engine already moves the body. Without a rigid body, hits still do damage, but
 * pushes and contact damage drop out.
 */
#include "Scripts/Core/Entity/InteractionLogic/PhysicEntityDamagable.h"

#include "engine/physics/Collision.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Core::Entity::InteractionLogic {

void PhysicEntityDamagable::OnStart() {
    if (!_rigidbody) _rigidbody = GetGameObject().GetComponentInParent<Engine::Physics::Rigidbody>();
}

void PhysicEntityDamagable::DoDamageBullet(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                           const Engine::Vector3&, const Engine::Vector3& bulletVel) {
    // Normalizing removes the bullet's speed, so the push depends on HitForce alone.
    const Engine::Vector3 direction = Engine::Math::Normalize(bulletVel);
    DoDamageWithEffects(args, pos, direction, HealthSystem::DamageType::Range);
    Push(direction * args.HitForce, pos);
}

void PhysicEntityDamagable::DoDamageExplosion(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                              const Engine::Vector3& normal, const Engine::Vector3& direction) {
    // Damage comes before the push because HitForce is scaled in args, which is passed by
    // reference.
    DoDamageWithEffects(args, pos, normal, HealthSystem::DamageType::Explosion);
    Push(direction * args.HitForce, pos);
}

void PhysicEntityDamagable::OnCollisionEnter(const Engine::Collision& collision) {
    if (_ignoreImapct) return;
    Engine::Physics::Rigidbody* body = _rigidbody.Get();
    // Rejecting an impact speed of 0 or less also protects the division below.
    if (!body || _impactSpeed <= 0) return;
    const float speed = Engine::Math::Magnitude(collision.Impulse) / body->Mass();
    if (speed < _impactSpeed) return;
    // With the defaults, an impulse of 20 on a mass of 2 gives speed 10, so damage is 10 / 5 * 10
    // = 20.
    HealthSystem::DamageArgs args(nullptr, speed / _impactSpeed * _impactDamage, 0, 0, 0, 0, 0, 0);
    DoDamageWithEffects(args, collision.Point, collision.Normal, HealthSystem::DamageType::Impact);
}

// Acceleration mode ignores mass, so heavy and light props get the same linear push.
void PhysicEntityDamagable::Push(const Engine::Vector3& force, const Engine::Vector3& pos) {
    if (Engine::Physics::Rigidbody* body = _rigidbody.Get())
        body->AddForceAtPosition(force, pos, Engine::Physics::ForceMode::Acceleration);
}

void PhysicEntityDamagable::Reflect(Engine::TypeBuilder<PhysicEntityDamagable>& b) {
    b.Base<EntityDamagable>()
        .Field("_rigidbody", &PhysicEntityDamagable::_rigidbody)
        .Field("_impactSpeed", &PhysicEntityDamagable::_impactSpeed)
        .Field("_impactDamage", &PhysicEntityDamagable::_impactDamage)
        .Field("_ignoreImapct", &PhysicEntityDamagable::_ignoreImapct);
}

} // namespace Core::Entity::InteractionLogic
