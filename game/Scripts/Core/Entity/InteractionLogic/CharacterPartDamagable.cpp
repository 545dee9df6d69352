/*
 * Turns hits and hard contacts on a limb into body damage, blood, muscle pushes and severing. The
 * bullet and explosion entries call DoDamageWithEffects, whose base part plays the effects and
 * then calls the virtual DoDamage, so the damage lands in the override here and goes on to
 * DismemberDamage. Particles and sound go through the inherited TargetContext, damage and bleeding
 * through _characterContext. The dismember health is the shared state: 0 or more means attached,
 * below 0 severed, and OnStart has to fill it before the first hit.
 */
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"

#include "Scripts/Common/PaintLink.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Characters/CharacterRagDollManager.h"
#include "Scripts/Ui/CheatPanel/CheatSettings.h"

#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/ragdoll/MuscleLink.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Core::Entity::InteractionLogic {

void CharacterPartDamagable::OnStart() {
    // Handles set beforehand win; the lookup on the limb's own object fills just the empty ones.
    if (!_broadcaster) _broadcaster = GetComponent<Engine::Ragdoll::MuscleLink>();
    if (!_rigidbody) _rigidbody = GetComponent<Engine::Physics::Rigidbody>();
    _dismemberHealth = _dismemberMaxHealth;
}

void CharacterPartDamagable::DoDamageBullet(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                            const Engine::Vector3& normal, const Engine::Vector3& bulletVel) {
    const Engine::Vector3 direction = Engine::Math::Normalize(bulletVel);
    // Read before the damage is done: the hit that severs the limb still finds it attached here
    // and bleeds the body, while later hits do not.
    const bool wasSevered = _dismemberHealth < 0;
    DoDamageWithEffects(args, pos, normal, HealthSystem::DamageType::Range);
    // The head gets no muscle hit. The direction is normalized, so HitForce alone sets the
    // strength: HitForce 2 gives an impulse of 200, and Unpin 0.5 an unpin of 5.
    if (PartType != PartType::Head) {
        if (Engine::Ragdoll::MuscleLink* muscle = _broadcaster.Get())
            muscle->Hit(args.Unpin * MUSCLE_UNPIN_SCALE, direction * (args.HitForce * MUSCLE_FORCE_SCALE), pos);
    }
    // A limb severed before this hit is off the body: it no longer bleeds the body.
    if (!wasSevered) TryEnableBloodLoss(args, pos, normal);
}

void CharacterPartDamagable::DoDamageWithEffects(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                                 const Engine::Vector3& normal, HealthSystem::DamageType type) {
    EntityDamagable::DoDamageWithEffects(args, pos, normal, type);
    if (_impactAnimation) {
        if (Characters::CharacterContext* body = _characterContext.Get())
            if (Characters::CharacterAnimator* animator = body->CharacterAnimator.Get()) animator->Impact();
    }
    PaintBlood(pos);
}

void CharacterPartDamagable::DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) {
    // Stops the damage only: DoDamageWithEffects has played its effects by now and still goes on
    // to the impact reaction and the blood decal.
    if (_dismemberHealth < 0) return;
    if (BehaviourData) BehaviourData->GetBehaviour(type).Apply(args);
    if (Characters::CharacterContext* body = _characterContext.Get()) body->DoDamageFromPart(args, PartType);
    DismemberDamage(args);
}

void CharacterPartDamagable::DoDamageExplosion(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                               const Engine::Vector3& normal, const Engine::Vector3& direction) {
    DoDamageWithEffects(args, pos, normal, HealthSystem::DamageType::Explosion);
    // Runs for a severed limb too, so a loose limb is still thrown. The direction is not
    // normalized here, so its length scales the push.
    if (Engine::Physics::Rigidbody* body = _rigidbody.Get())
        body->AddForceAtPosition(direction * args.HitForce, pos, Engine::Physics::ForceMode::Acceleration);
}

void CharacterPartDamagable::DismemberDamage(const HealthSystem::DamageArgs& args) {
    _dismemberHealth -= args.DismemberDamage;
    // With 100 health, two hits of 60 leave 40 and then -20, which severs; exactly 0 still holds.
    // The flag lets the severing run once, even if this public method is called again with the
    // health already below 0.
    if (_dismemberHealth >= 0 || !_isConnected) return;
    _isConnected = false;
    if (Engine::Ragdoll::MuscleLink* muscle = _broadcaster.Get()) muscle->Sever();
    Characters::CharacterContext* body = _characterContext.Get();
    Engine::Transform& limb = GetTransform();
    if (body) body->CharacterHealth().StartBloodLoss(args, limb.Position(), -limb.Forward(), &limb);
    if (Engine::Physics::Rigidbody* rigidbody = _rigidbody.Get())
        rigidbody->AddForceAtPosition(Engine::Random::InsideUnitSphere() * args.HitForce, limb.Position(),
                                      Engine::Physics::ForceMode::Acceleration);
    if (PartType == PartType::Legs && body) {
        body->CharacterHealth().ForceDeath();
        if (Characters::CharacterRagDollManager* ragdoll = body->RagDollManager()) ragdoll->Death();
    }
}

void CharacterPartDamagable::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::Physics::Rigidbody* rigidbody = _rigidbody.Get();
    // An _impactSpeed of 0 or less turns contact damage off, which also keeps a zero divisor out
    // of the damage formula below.
    if (!rigidbody || _impactSpeed <= 0) return;
    // Impulse over mass is the speed change of the contact. With the default fields, an impulse of
    // 24 on a mass of 2 gives 12, and 12 / 8 * 10 makes 15 damage; a contact right at the
    // threshold does 10.
    const float speed = Engine::Math::Magnitude(collision.Impulse) / rigidbody->Mass();
    if (speed < _impactSpeed) return;
    Characters::CharacterContext* body = _characterContext.Get();
    if (!body) return;
    if (body->CurrentImpactIgnoreTime() > 0) return;
    // The window is kept on the body and not on the limb, so when several limbs land together the
    // first one uses it up for all.
    body->SetCurrentImpactIgnoreTime(body->ImpactIgnoreTime());
    const float damage = speed / _impactSpeed * _impactDamage;
    HealthSystem::DamageArgs args(nullptr, damage, 0, 0, 0, 0, 0, damage);
    PaintBlood(collision.Point);
    // The qualified call passes over this class's override, so no impact animation plays and blood
    // is not painted twice. The virtual DoDamage inside it still reaches the limb's version.
    EntityDamagable::DoDamageWithEffects(args, collision.Point, collision.Normal, HealthSystem::DamageType::Impact);
}

void CharacterPartDamagable::PaintBlood(const Engine::Vector3& pos) {
    if (!_bloodLoss || Ui::CheatPanel::CheatSettings::ViolanceStatus) return;
    if (Common::PaintLink* painter = Common::PaintLink::Find())
        painter->HandleDecal(pos, Engine::Math::LookRotation(Engine::Random::InsideUnitSphere()));
}

void CharacterPartDamagable::TryEnableBloodLoss(const HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                                const Engine::Vector3& normal) {
    Characters::CharacterContext* body = _characterContext.Get();
    if (!_bloodLoss || !body || body->CharacterHealth().CurrentBloodLevel() < 0) return;
    body->CharacterHealth().StartBloodLoss(args, pos, normal, &GetTransform());
}

void CharacterPartDamagable::Reflect(Engine::TypeBuilder<CharacterPartDamagable>& b) {
    b.Base<EntityDamagable>()
        .Field("_characterContext", &CharacterPartDamagable::_characterContext)
        .Field("PartType", &CharacterPartDamagable::PartType)
        .Field("_bloodLoss", &CharacterPartDamagable::_bloodLoss)
        .Field("_rigidbody", &CharacterPartDamagable::_rigidbody)
        .Field("_impactSpeed", &CharacterPartDamagable::_impactSpeed)
        .Field("_impactDamage", &CharacterPartDamagable::_impactDamage)
        .Field("_dismemberMaxHealth", &CharacterPartDamagable::_dismemberMaxHealth)
        .Field("_impactAnimation", &CharacterPartDamagable::_impactAnimation)
        .Field("_broadcaster", &CharacterPartDamagable::_broadcaster);
}

} // namespace Core::Entity::InteractionLogic
