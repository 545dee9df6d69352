#pragma once
// The general damage receiver: plays the hit particle and the throttled hit sound that its damage
// behaviour names, scales the damage record in place by that behaviour and hands it to its entity.
#include "Scripts/Core/Entity/InteractionLogic/AbstractMonoInteraction.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace Core::Entity::InteractionLogic {

class EntityDamagable : public AbstractMonoInteraction {
public:
    /// Seconds one hit sound is refused again for the same target entity.
    static constexpr float HIT_SOUND_COOLDOWN = 0.1f;
    static constexpr float HIT_SOUND_VOLUME = 0.5f;

    /// The target entity's uid.
    std::uint32_t Uid() const override;
    InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) override;
    /// Called at the component's first frame.
    virtual void OnStart() {}
    /// The hit particle (facing into the surface) and hit sound of the behaviour for `type`, then DoDamage.
    virtual void DoDamageWithEffects(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                     const Engine::Vector3& normal, HealthSystem::DamageType type);
    /// Scales `args` in place by the behaviour for `type` and hands it to the target entity.
    virtual void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type);
    virtual void DoDamageBullet(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                const Engine::Vector3& normal, const Engine::Vector3& bulletVel);
    virtual void DoDamageMelee(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                               const Engine::Vector3& normal);
    virtual void DoDamageExplosion(HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                                   const Engine::Vector3& normal, const Engine::Vector3& direction);

    void Start() final { OnStart(); }

    std::shared_ptr<HealthSystem::DamageBehaviourData> BehaviourData;
    /// The entity this receiver damages, whose effect pool and sound service it uses.
    Engine::Handle<EntityContext> TargetContext;

    static void Reflect(Engine::TypeBuilder<EntityDamagable>& b);
};

} // namespace Core::Entity::InteractionLogic
