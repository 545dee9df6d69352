/*
 * Passes each kind of hit on to the entity that owns the receiver. The bullet, melee and explosion
 * entries differ just in the damage type they hand to DoDamageWithEffects, which plays the
 * particle and sound and then calls DoDamage. Both of those are virtual, so a subclass can replace
 * either step and keep the entries.
 */
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Core/Services/AudioService.h"
#include "engine/scene/FieldTraits.h"

#include <string>

namespace Core::Entity::InteractionLogic {

// Answers 0 when there is no target, so 0 does not identify an entity.
std::uint32_t EntityDamagable::Uid() const {
    const EntityContext* target = TargetContext.Get();
    return target ? target->Uid() : 0;
}

// The type of *this picks the Accept overload. CharacterPartDamagable does not override this, so
// limbs arrive as EntityDamagable and are told apart by their virtual damage methods.
InteractionResultMeta EntityDamagable::Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) {
    return visiter.Accept(*this, meta);
}

void EntityDamagable::DoDamageWithEffects(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                          const Engine::Vector3& normal, HealthSystem::DamageType type) {
    EntityContext* target = TargetContext.Get();
    if (target && BehaviourData) {
        const HealthSystem::DamageBehaviour behaviour = BehaviourData->GetBehaviour(type);
        if (!behaviour.ParticleKey.empty() && target->VFXFactory())
            target->VFXFactory()->CreateAndForget(behaviour.ParticleKey, pos, -normal);
        std::shared_ptr<Engine::Audio::AudioClip> clip;
        Engine::Audio::SoundHandle handle;
        // The order matters: TryGetSound fills the clip that the play call takes, and the handle
        // is used only after a successful play. The uid as key is shared by all receivers of one
        // entity.
        if (target->AudioService() && behaviour.TryGetSound(clip) &&
            target->AudioService()->TryPlayQueueSound(clip, std::to_string(target->Uid()), HIT_SOUND_COOLDOWN,
                                                      handle)) {
            handle.SetPosition(pos);
            handle.SetVolume(HIT_SOUND_VOLUME);
            handle.SetSpatialBlend(1);
        }
    }
    // Outside the check above, so a missing target or behaviour silences the effects but still
    // leaves the decision on damage to DoDamage.
    DoDamage(args, type);
}

void EntityDamagable::DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) {
    EntityContext* target = TargetContext.Get();
    if (!target || !BehaviourData) return;
    // Apply gets args by reference and must come first, since the target is then handed the same
    // record.
    BehaviourData->GetBehaviour(type).Apply(args);
    target->DoDamage(args, type);
}

void EntityDamagable::DoDamageBullet(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                     const Engine::Vector3& normal, const Engine::Vector3&) {
    DoDamageWithEffects(args, pos, normal, HealthSystem::DamageType::Range);
}

void EntityDamagable::DoDamageMelee(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                    const Engine::Vector3& normal) {
    DoDamageWithEffects(args, pos, normal, HealthSystem::DamageType::Melee);
}

void EntityDamagable::DoDamageExplosion(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                        const Engine::Vector3& normal, const Engine::Vector3&) {
    DoDamageWithEffects(args, pos, normal, HealthSystem::DamageType::Explosion);
}

void EntityDamagable::Reflect(Engine::TypeBuilder<EntityDamagable>& b) {
    b.Base<AbstractMonoInteraction>()
        .Field("BehaviourData", &EntityDamagable::BehaviourData)
        .Field("TargetContext", &EntityDamagable::TargetContext);
}

} // namespace Core::Entity::InteractionLogic
