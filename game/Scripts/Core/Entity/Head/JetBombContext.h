#pragma once
// The walking bomb the jet head drops. It falls as a rigid body, walks on the navigation mesh once it
// touches the environment (its tree steers it to "AiTarget"), and explodes near its target, when shot
// to death or when its target is gone. Pushed off the mesh it vanishes without exploding. Either way
// it is removed REMOVE_WAIT seconds later.
//
// It explodes at most once and is removed at most once: once it has started vanishing, nothing
// (not even a later death) sets it off or starts its removal again.
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/LifeEntity.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>

namespace Engine {
namespace Physics {
class Rigidbody;
}
struct Collision;
namespace Anim {
class Animator;
}
} // namespace Engine

namespace Engine::Bt {
class Blackboard;
}

namespace Engine::Nav {
class NavMeshAgent;
}

namespace Core::Services {
class IOverlapInteractionService;
}

namespace Core::Entity::Head {

class JetBombContext : public LifeEntity, public InteractionLogic::IInteractorVisiter {
public:
    using CallMeta = InteractionLogic::InteractionCallMeta;
    using ResultMeta = InteractionLogic::InteractionResultMeta;

    /// Game seconds between vanishing and removal.
    static constexpr float REMOVE_WAIT = 5;
    /// How far from the bomb the navigation mesh is looked for.
    static constexpr float NAV_SAMPLE_DISTANCE = 3;
    /// The ground ray starts this far above the model and reaches GROUND_RAY_LENGTH down.
    static constexpr float GROUND_RAY_LIFT = 0.5f;
    static constexpr float GROUND_RAY_LENGTH = 5;
    /// The explosion sound is refused again for this bomb for these seconds.
    static constexpr float SOUND_COOLDOWN = 0.1f;

    JetBombContext() = default;
    /// Copies the designer fields; run-time state starts fresh.
    JetBombContext(const JetBombContext& other);
    ~JetBombContext() override;

    /// Arms the bomb: it now walks to `target` and explodes near it or when it is gone.
    void SetAiTarget(std::shared_ptr<Ai::IAiTarget> target);
    /// SetAiTarget with the entity's AI target, when it yields one.
    void SetAiTarget(EntityContext* entity);
    /// Health damage of any type.
    void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) override;
    HealthSystem::ILifeEntityHealth& Health() override { return _health; }

    bool IsArmed() const { return _isArmed; }
    /// Set at creation, cleared once the bomb starts vanishing.
    bool IsActive() const { return _isActive; }
    bool HasExploded() const { return _hasExploded; }
    /// Whether the bomb stands on the navigation mesh: a sample within NAV_SAMPLE_DISTANCE whose x and
    /// z match the bomb's and whose height is not above it.
    bool IsOnNavMesh() const;

    /// A whole body: its mass damage with the bomb as source.
    ResultMeta Accept(InteractionLogic::GlobalCharacterDamageInteraction& damage, CallMeta& meta) override;
    ResultMeta Accept(InteractionLogic::DragInteraction&, CallMeta&) override;
    ResultMeta Accept(InteractionLogic::EnviromentProjectileInteraction&, CallMeta&) override;
    /// A receiver: blast damage pushed away from the bomb; limbs answered uncached, so every limb is reached.
    ResultMeta Accept(InteractionLogic::EntityDamagable& damagable, CallMeta& meta) override;
    ResultMeta Accept(InteractionLogic::EntityDestroyInteractable&, CallMeta&) override;
    ResultMeta Accept(InteractionLogic::PlayerInputInteraction&, CallMeta&) override;

    /// Takes the base services, the overlap query and the registry.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// The chase (see the .cpp).
    void Update() override;
    /// Touching the environment starts the walk.
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<JetBombContext>& b);

protected:
    /// Health with the bomb as owner, death subscription, falling state, "Hello".
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;

private:
    Engine::Bt::Blackboard* Blackboard() const;
    Engine::Nav::NavMeshAgent* Agent() const;
    bool AgentEnabled() const;
    void SetAgentEnabled(bool enabled) const;
    bool TargetActive() const;
    void SetFalling();
    void SetWalking();
    void AlignToGround();
    void TryExplode();
    void Death();
    void Explode();
    void StartRemoval();
    Engine::Async::Task<void> RemoveLater();

    Engine::Handle<Engine::Nav::NavMeshAgent> _agent;
    Engine::Handle<Engine::Physics::Rigidbody> _rigidbody;
    Engine::Handle<Engine::Anim::Animator> _animator;
    Engine::Handle<Engine::Transform> _model;
    HealthSystem::SerilizedDamageArgs _explosionArgs;
    float _radius = 0;
    /// A squared distance: the bomb explodes when its squared distance to the target is below it.
    float _explodeDistance = 0;
    HealthSystem::CharacterHealth _health;
    Engine::CancellationRegistration _healthDisposal;
    std::shared_ptr<Engine::Audio::AudioClip> _explosionSfx;
    std::string _explosionFx;
    Engine::Handle<Engine::Bt::Blackboard> _blackboard;
    bool _isArmed = false;
    bool _isActive = false;
    bool _hasExploded = false;
    std::shared_ptr<Services::IOverlapInteractionService> _overlapInteraction;
    std::shared_ptr<Repository::IEntityRepository> _entityRepository;
    std::shared_ptr<Ai::IAiTarget> _aiTarget;
};

} // namespace Core::Entity::Head
