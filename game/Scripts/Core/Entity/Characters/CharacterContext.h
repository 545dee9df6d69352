#pragma once
// The humanoid ragdoll body that the player and the AI characters drive. A body is made by the
// object factory, bound once by a controller and removed by whoever ends it (OnDestroyed). It is an
// active ragdoll that follows its animated skeleton (CharacterController); its limbs receive damage.
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterData.h"
#include "Scripts/Core/Entity/Characters/CharacterRagDollManager.h"
#include "Scripts/Core/Entity/LifeEntity.h"
#include "Scripts/Core/HealthSystem/CharacterHealth.h"

#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace Outline {
class OutlineHighLight;
}

namespace Core::AnimationRigging {
class MonoRigProvider;
class IRigProvider;
} // namespace Core::AnimationRigging

namespace Core::Entity::InteractionLogic {
class CharacterPartDamagable;
enum class PartType : int;
} // namespace Core::Entity::InteractionLogic

namespace Core::Inventory {
class BaseInventory;
}

namespace Core::Entity::Ai {
class IAiTarget;
class EntityTarget;
} // namespace Core::Entity::Ai

namespace Core::Entity::Characters {

class CharacterAnimator;

class CharacterContext : public LifeEntity, public Adapters::IControllableEntity {
public:
    /// Seconds the body's hurt sound is refused again.
    static constexpr float HURT_SOUND_COOLDOWN = 0.1f;

    CharacterContext() = default;
    /// Copies the designer links; run-time state (binding, manager, target, timers) starts fresh.
    CharacterContext(const CharacterContext& other);
    ~CharacterContext() override;

    Engine::Transform* MainTransform() const override;
    Engine::Transform* LookAtTransform() const override;
    bool TryGetAiTarget(std::shared_ptr<Ai::IAiTarget>& target) override;
    void SetContext(InteractionLogic::IInteractableContexted& interaction) override;
    /// Health.DoDamage(args) whatever the type.
    void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) override;
    /// The base removal, flags its AI target destroyed, removal from the registry's set of bodies
    /// (published), then the driving controller's OnContextDestroy.
    void OnDestroyed(Repository::IEntityRepository& repository) override;
    HealthSystem::ILifeEntityHealth& Health() override { return _health; }
    Adapters::IEntityAdapter* Adapter() const override { return CurrentAdapter.Get(); }

    /// Damage from one limb; a Body limb of a living body also cries (throttled per body).
    void DoDamageFromPart(HealthSystem::DamageArgs& args, InteractionLogic::PartType partType);
    /// Whole-body damage (explosions, hard falls): the body, then a share of dismemberment over the
    /// limbs in order, each 1.4 times less. Works on its own copy of `args`: the caller's record is
    /// left as it was.
    void DoMassDamage(const HealthSystem::DamageArgs& args);
    /// Restarts the impact-ignore window.
    void PhysicImpact() { _currentImpactIgnoreTime = _impactIgnoreTime; }

    Engine::Ragdoll::ActiveRagdoll* Ragdoll() const { return RagdollController.Get(); }
    AnimationRigging::IRigProvider* RigProvider() const;
    /// Links the body's rigs; the template normally does.
    void SetRigProvider(AnimationRigging::MonoRigProvider* provider);
    CharacterRagDollManager* RagDollManager() const { return _ragDollManager.get(); }
    Engine::Ragdoll::ProceduralLegs* Legs() const { return ProceduralLegs.Get(); }
    float CurrentImpactIgnoreTime() const { return _currentImpactIgnoreTime; }
    float ImpactIgnoreTime() const { return _impactIgnoreTime; }
    void SetCurrentImpactIgnoreTime(float value) { _currentImpactIgnoreTime = value; }
    /// The body's health with blood.
    HealthSystem::CharacterHealth& CharacterHealth() { return _health; }

    /// Counts the impact-ignore timer down.
    void Update() override;

    static void Reflect(Engine::TypeBuilder<CharacterContext>& b);

    /// The controller that drives the body; empty when none.
    Engine::Handle<Adapters::BaseCharacterAdapter> CurrentAdapter;
    /// Set when a controller binds; never cleared, since a body is bound once.
    bool IsOcupiedByAdapter = false;
    Engine::Handle<Characters::CharacterAnimator> CharacterAnimator;
    /// The root of the animated character.
    Engine::Handle<Engine::Transform> CharacterController;
    Engine::Handle<Outline::OutlineHighLight> CharacterOutline;
    Engine::Handle<Engine::Ragdoll::BalanceBehaviour> RagdollBehaviour;
    /// The limbs' damage receivers, in the order DoMassDamage uses.
    std::vector<Engine::Handle<InteractionLogic::CharacterPartDamagable>> Limbs;
    Engine::Handle<Engine::Ragdoll::ActiveRagdoll> RagdollController;
    Engine::Handle<Engine::Ragdoll::ProceduralLegs> ProceduralLegs;
    std::shared_ptr<Characters::CharacterData> CharacterData;
    /// The body's visible meshes.
    std::vector<Engine::Handle<Engine::Render::MeshRenderer>> BodyRenders;
    std::shared_ptr<Engine::Render::Material> BodyMaterial;
    std::shared_ptr<Engine::Render::Material> LegMaterial;
    /// The body's held items; initialised by the creation hook.
    Engine::Handle<Inventory::BaseInventory> Inventory;

protected:
    /// Step listener, outline, health, death subscription, ragdoll manager, inventory (see the .cpp).
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;

private:
    void OnDeath();
    void OnStep();

    HealthSystem::CharacterHealth _health;
    /// Disposes _health when the body's object is destroyed; declared after it so it unregisters first.
    Engine::CancellationRegistration _healthDisposal;
    Engine::Handle<AnimationRigging::MonoRigProvider> _monoRigProvider;
    Engine::Handle<Engine::Transform> _lookAtTransform;
    float _impactIgnoreTime = 0.5f;
    std::unique_ptr<CharacterRagDollManager> _ragDollManager;
    std::shared_ptr<Ai::EntityTarget> _selfTarget;
    float _currentImpactIgnoreTime = 0;
};

} // namespace Core::Entity::Characters
