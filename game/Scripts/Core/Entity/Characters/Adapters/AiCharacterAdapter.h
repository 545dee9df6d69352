#pragma once
// The AI controller of a humanoid body, made by the AI character factory together with its body. It
// carries the navigation agent that walks the body, the behaviour tree with its blackboard and the
// head-finding sensor; it binds them to the body, strikes back at whoever hurts the body and stops the
// agent when the body dies.
//
// Lifetime: bound and alive (agent driving, tree running) -> dead (agent and collider off, tree still
// running) -> body removed (tree stopped, "binded" false, agent, collider and sensor loop off; the
// controller's object stays until someone destroys it).
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"

#include "engine/async/Task.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/core/Cancellation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Core::Entity::Ai {
class IAiTarget;
}
namespace Core::Entity::Repository {
class IEntityRepository;
}

namespace Core::Entity::Characters::Adapters {

class AiCharacterAdapter : public BaseCharacterAdapter {
public:
    /// Blackboard variables this controller writes.
    static constexpr const char* BINDED_VARIABLE = "binded";
    static constexpr const char* SPEED_VARIABLE = "speed";
    static constexpr const char* RIG_PROVIDER_VARIABLE = "RigProvider";
    static constexpr const char* AI_TARGET_VARIABLE = "AiTarget";
    /// Desired speed above which the body's animator shows it "Moving".
    static constexpr float MOVING_SPEED_THRESHOLD = 0.01f;
    /// Hip-height blend of the bound body's procedural legs.
    static constexpr float HIP_HEIGHT_BLEND = 0.4f;
    /// Seconds of game time the body dissolves before its removal.
    static constexpr float DISSOLVE_TIME = 1;
    /// Seconds of game time between the end of the dissolve and the removal.
    static constexpr double REMOVE_DELAY = 0.1;

    AiCharacterAdapter() = default;
    /// Copies the designer links; the binding, the repository and the scratch target belong to one instance.
    AiCharacterAdapter(const AiCharacterAdapter& other);
    ~AiCharacterAdapter() override;

    /// Keeps the registry and injects the head sensor (so it gets its registry too).
    void Construct(Engine::Di::IObjectResolver& resolver,
                   std::shared_ptr<Repository::IEntityRepository> entityRepository);
    /// Construct with the container's registry.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    /// Binds `body` (the steps are listed in the .cpp); a body another controller drives is refused.
    void SetEntityContext(CharacterContext* body) override;
    /// Writes "binded" (the hungry head's tongue writes false on a body it catches).
    void SetBinded(bool status);
    /// The tree stops, "binded" false, the controller's agent, collider and sensor loop go off, and the
    /// body's root and object are destroyed. Runs whenever the bound body is removed.
    void BeforeDestroy() override;
    /// Fire-and-forget removal of the bound body (the population cap's): the body's renderers
    /// dissolve over DISSOLVE_TIME, REMOVE_DELAY later the body is removed from the registry
    /// (OnDestroyed) and this controller's object destroyed. A body destroyed during the dissolve
    /// ends the task without a second removal.
    void DeathTask();

    /// While bound: the body's animator bool "Moving" follows the agent's desired speed.
    void Update() override;

    Engine::Nav::NavMeshAgent* NavMeshAgent() const { return _navMeshAgent.Get(); }
    Engine::Bt::Blackboard* Blackboard() const { return _aiBlackboard.Get(); }
    Engine::Bt::BehaviourTreeOwner* TreeRunner() const { return _treeRunner.Get(); }
    /// The head sensor (any injectable component that scans while enabled); none is allowed.
    Engine::Component* RepSensor() const { return _repSensor.Get(); }
    /// The collider of the controller's own object, which death switches off.
    Engine::Collider* Collider() const { return _collider.Get(); }
    /// A body is bound and driven.
    bool Binded() const { return _binded; }

    static void Reflect(Engine::TypeBuilder<AiCharacterAdapter>& b);

    /// A part the template does not link is taken from the controller's own object.
    void Awake() override;

protected:
    /// Retaliation: a live other entity that hurt the body becomes "AiTarget" at once.
    void OnGetDamage(const HealthSystem::DamageArgs& args);
    /// The body died: the agent and the controller's collider go off; the tree keeps running.
    void OnDeath();

private:
    void PlaceBodyUnderController(CharacterContext& body);
    void WriteBindingVariables(CharacterContext& body);
    void PoseBody(CharacterContext& body);
    void SubscribeToHealth(CharacterContext& body);
    /// Switches off what moves or senses for a body: the agent, the collider and, when `sensor`, the scan loop.
    void SwitchOff(bool sensor);
    /// One frame later the body's root takes the controller's rotation.
    Engine::Async::Task<void> Rotate(Engine::CancellationToken token);
    Engine::Async::Task<void> RunDeathTask();

    Engine::Handle<Engine::Nav::NavMeshAgent> _navMeshAgent;
    Engine::Handle<Engine::Bt::Blackboard> _aiBlackboard;
    Engine::Handle<Engine::Bt::BehaviourTreeOwner> _treeRunner;
    Engine::Handle<Engine::Component> _repSensor;
    Engine::Handle<Engine::Collider> _collider;
    std::shared_ptr<CharacterData> _data;
    bool _binded = false;
    std::shared_ptr<Ai::IAiTarget> _aiTarget;
    std::shared_ptr<Repository::IEntityRepository> _entityRepository;
};

} // namespace Core::Entity::Characters::Adapters
