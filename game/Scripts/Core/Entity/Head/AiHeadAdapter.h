#pragma once
// The AI controller of a head monster, made by the AI head factory together with its head. Its parts
// sit on its object: the blackboard and the tree's runner, the target selector, the inventory sensor,
// and the movement (a navigation agent for walking heads, a flying movement controller for flyers).
// A part left unset in the template is looked up on the object; a missing part is simply not driven.
//
// It answers the head's damage by favouring the attacker while the head has no live target, and
// after the head's death stops the head's movement, agent and items, waits DEATH_WAIT seconds,
// dissolves the head over DISSOLVE_TIME and removes head and controller.
#include "Scripts/Core/Entity/Head/BaseHeadAdapter.h"

#include "engine/async/Task.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Core::HealthSystem {
struct DamageArgs;
}

namespace Core::Entity::Repository {
class IEntityRepository;
}

namespace Engine::Bt {
class Blackboard;
class BehaviourTreeOwner;
} // namespace Engine::Bt

namespace Engine::Nav {
class NavMeshAgent;
}

namespace Core::Entity::Ai::Movement {
class AiMovementController;
}

namespace Core::Entity::Ai::TargetFinder {
class AiTargetSelector;
}

namespace Core::Entity::Ai::Sensor {
class BlackboardAiInventorySensor;
}

namespace Core::Entity::Head {

class AiHeadAdapter : public BaseHeadAdapter {
public:
    /// Game seconds a dead head lies before it dissolves.
    static constexpr float DEATH_WAIT = 5;
    /// Seconds of the dissolve.
    static constexpr float DISSOLVE_TIME = 1;
    /// Share of an attacker's damage that becomes its target priority.
    static constexpr float RETALIATION_FACTOR = 0.05f;

    AiHeadAdapter();
    /// Copies the designer links; run-time state starts fresh.
    AiHeadAdapter(const AiHeadAdapter& other);
    ~AiHeadAdapter() override;

    /// Links head and controller both ways, hangs the head under the controller keeping its world
    /// pose, writes "MoveSpeed" and "RigProvider", answers the head's damage, gives the head the
    /// controller's rigid body and lets the inventory sensor observe the head's inventory.
    void SetEntityContext(HeadContext* head) override;
    /// Takes the registry, then Construct.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// Keeps the registry, makes itself the sensor's adapter, creates the flying movement when there
    /// is one and injects the sensor.
    void Construct(std::shared_ptr<Repository::IEntityRepository> entityRepository,
                   Engine::Di::IObjectResolver& resolver);
    /// None: nothing assigns a head a ragdoll manager.
    Characters::IRagdollManager* RagdollManager() const override { return _meshRagdoll; }
    /// "InDrag" = true.
    void DisableControl() override;
    /// "InDrag" = false.
    void EnableControl() override;
    /// Stops movement, agent and items, then starts the death task.
    void OnDied() override;
    /// Retaliation: a source other than the head that yields an AI target is favoured by its damage ×
    /// RETALIATION_FACTOR, unless "AiTarget" already holds an active target.
    virtual void OnGetDamage(const HealthSystem::DamageArgs& args);

    /// The inventory sensor; null when the controller has none.
    Ai::Sensor::BlackboardAiInventorySensor* AiInventorySensor() const;

    Engine::Bt::Blackboard* AiBlackboard() const;
    Engine::Bt::BehaviourTreeOwner* TreeRunner() const;
    Ai::TargetFinder::AiTargetSelector* TargetSelector() const;
    Ai::Movement::AiMovementController* MovementController() const;
    Engine::Nav::NavMeshAgent* NavAgent() const;

    static void Reflect(Engine::TypeBuilder<AiHeadAdapter>& b);

private:
    Engine::Async::Task<void> DeathTask();
    void SetDissolve(float value) const;

    Engine::Handle<Ai::Movement::AiMovementController> _aiMovementController;
    Engine::Handle<Engine::Bt::Blackboard> _aiBlackboard;
    Engine::Handle<Ai::Sensor::BlackboardAiInventorySensor> _aiInventorySensor;
    Engine::Handle<Engine::Bt::BehaviourTreeOwner> _treeRunner;
    Engine::Handle<Ai::TargetFinder::AiTargetSelector> _targetSelector;
    Engine::Handle<Engine::Nav::NavMeshAgent> _navMeshAgent;
    /// Never assigned: no head has a ragdoll manager.
    Characters::IRagdollManager* _meshRagdoll = nullptr;
    std::shared_ptr<Ai::IAiTarget> _aiTarget;
    std::shared_ptr<Repository::IEntityRepository> _entityRepository;
    bool _deathStarted = false;
};

} // namespace Core::Entity::Head
