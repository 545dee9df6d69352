/*
 * Drives a head through its blackboard, behaviour tree, sensor and movement, from injection to
 * removal. Inject prepares the sensor and movement, and SetEntityContext then binds the head,
 * fills the blackboard and subscribes to its damage. Each hit runs OnGetDamage, which may raise
 * the attacker's priority in the target selector. DisableControl and EnableControl just flip a
 * blackboard flag. OnDied stops the parts at once and starts DeathTask, which waits, fades the
 * renderers, unregisters the head and destroys the controller's object.
 */
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Ai/Movement/AiMovementController.h"
#include "Scripts/Core/Entity/Ai/Sensor/InventorySensor.h"
#include "Scripts/Core/Entity/Ai/TargetFinder/AiTargetSelector.h"
#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Head/TweenTask.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Utils/Constants/ShHash.h"

#include "engine/async/Waits.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace Core::Entity::Head {

namespace {
// Blackboard variable names, which must match the spelling used by whatever shares the blackboard.
// This class reads AiTarget and writes the other three.
constexpr const char* AI_TARGET = "AiTarget";
constexpr const char* MOVE_SPEED = "MoveSpeed";
constexpr const char* RIG_PROVIDER = "RigProvider";
constexpr const char* IN_DRAG = "InDrag";
} // namespace

AiHeadAdapter::AiHeadAdapter() = default;

// The attacker's target, the registry and the death flag are left out on purpose, so they take
// their member initialisers. A new designer link has to be added to this list, or copies made from
// a template lose it.
AiHeadAdapter::AiHeadAdapter(const AiHeadAdapter& other)
    : BaseHeadAdapter(other), _aiMovementController(other._aiMovementController), _aiBlackboard(other._aiBlackboard),
      _aiInventorySensor(other._aiInventorySensor), _treeRunner(other._treeRunner),
      _targetSelector(other._targetSelector), _navMeshAgent(other._navMeshAgent) {}

AiHeadAdapter::~AiHeadAdapter() = default;

namespace {
/// The part a template names, else the first one on the controller's object.
template <class T>
T* PartOf(const Engine::Handle<T>& field, const Engine::GameObject& object) {
    // The lookup runs on every call and is not cached. The result can be null, so each caller
    // checks it.
    if (T* set = field.Get()) return set;
    return object.GetComponent<T>();
}
} // namespace

Engine::Bt::Blackboard* AiHeadAdapter::AiBlackboard() const { return PartOf(_aiBlackboard, GetGameObject()); }
Engine::Bt::BehaviourTreeOwner* AiHeadAdapter::TreeRunner() const { return PartOf(_treeRunner, GetGameObject()); }
Ai::TargetFinder::AiTargetSelector* AiHeadAdapter::TargetSelector() const {
    return PartOf(_targetSelector, GetGameObject());
}
Ai::Movement::AiMovementController* AiHeadAdapter::MovementController() const {
    return PartOf(_aiMovementController, GetGameObject());
}
Engine::Nav::NavMeshAgent* AiHeadAdapter::NavAgent() const { return PartOf(_navMeshAgent, GetGameObject()); }
Ai::Sensor::BlackboardAiInventorySensor* AiHeadAdapter::AiInventorySensor() const {
    return PartOf(_aiInventorySensor, GetGameObject());
}

void AiHeadAdapter::Inject(Engine::Di::IObjectResolver& resolver) {
    BaseHeadAdapter::Inject(resolver);
    Construct(resolver.TryResolve<Repository::IEntityRepository>(), resolver);
}

void AiHeadAdapter::Construct(std::shared_ptr<Repository::IEntityRepository> entityRepository,
                              Engine::Di::IObjectResolver& resolver) {
    _entityRepository = std::move(entityRepository);
    Ai::Sensor::BlackboardAiInventorySensor* sensor = AiInventorySensor();
    // The sensor gets its adapter before it is injected, so the adapter is already set while
    // Inject runs. Creating the movement falls between these two steps, hence the two checks of
    // the same pointer.
    if (sensor) sensor->SetAdapter(this);
    if (Ai::Movement::AiMovementController* movement = MovementController()) movement->Created(resolver);
    if (sensor) sensor->Inject(resolver);
}

void AiHeadAdapter::SetEntityContext(HeadContext* head) {
    // The base call throws on a null head, which is why the code below uses the pointer unchecked.
    BaseHeadAdapter::SetEntityContext(head);
    head->GetTransform().SetParent(&GetTransform(), true);
    if (Engine::Bt::Blackboard* blackboard = AiBlackboard()) {
        // This class writes the speed when a head is bound and at no other time, so a later change
        // to HeadData.MoveSpeed is not passed on from here.
        blackboard->SetValue(MOVE_SPEED, head->HeadData.MoveSpeed);
        blackboard->SetValue(RIG_PROVIDER, head->RigProvider());
    }
    // A head bound before its creation (never by the factory) has no damage events to answer yet.
    if (head->IsCreated())
        Engine::Rx::AddTo(
            head->Health().OnDamage().Subscribe([this](const HealthSystem::DamageArgs& args) { OnGetDamage(args); }),
            DestroyToken());
    // The body comes from the controller's object, which is now the head's parent, and is null
    // when that object has none.
    head->SetRb(GetGameObject().GetComponent<Engine::Physics::Rigidbody>());
    if (Ai::Sensor::BlackboardAiInventorySensor* sensor = AiInventorySensor()) {
        // The preloaded items (the hungry head's tongue) come with or without an inventory to observe.
        sensor->SetInv(head->Inventory());
        if (head->Inventory()) sensor->ObserveInventory();
    }
}

// Called from the subscription made in SetEntityContext. The callback captures this, so the
// subscription is tied to the destroy token.
void AiHeadAdapter::OnGetDamage(const HealthSystem::DamageArgs& args) {
    EntityContext* source = args.DamageSource.Get();
    // Damage without a living source, or dealt by the head to itself, names nobody to retaliate
    // against.
    if (!source || source == CurrentContext()) return;
    Engine::Bt::Blackboard* blackboard = AiBlackboard();
    const std::shared_ptr<Ai::IAiTarget> current =
        blackboard ? blackboard->GetValue<std::shared_ptr<Ai::IAiTarget>>(AI_TARGET) : nullptr;
    // A target that is set but no longer active counts as none, so the attacker can still be
    // favoured. Without a blackboard, current is null and the check passes too.
    if (current && current->IsActive()) return;
    if (!source->TryGetAiTarget(_aiTarget) || !_aiTarget) return;
    // A hit of 40 damage adds a priority of 40 × 0.05 = 2.
    if (Ai::TargetFinder::AiTargetSelector* selector = TargetSelector())
        selector->AddTargetPriority(_aiTarget, args.Damage * RETALIATION_FACTOR);
}

void AiHeadAdapter::DisableControl() {
    // The tree keeps running; just the flag changes.
    if (Engine::Bt::Blackboard* blackboard = AiBlackboard()) blackboard->SetValue(IN_DRAG, true);
}

void AiHeadAdapter::EnableControl() {
    if (Engine::Bt::Blackboard* blackboard = AiBlackboard()) blackboard->SetValue(IN_DRAG, false);
}

void AiHeadAdapter::OnDied() {
    // A repeated death report must not start a second DeathTask. The flag is set before anything
    // is stopped, so a nested call returns here as well.
    if (_deathStarted) return;
    _deathStarted = true;
    if (Ai::Movement::AiMovementController* movement = MovementController()) movement->Disable();
    // A walking head's agent would keep carrying the dead head, and an item in use would keep firing.
    if (Engine::Nav::NavMeshAgent* agent = NavAgent()) agent->SetEnabled(false);
    if (Engine::Bt::BehaviourTreeOwner* runner = TreeRunner()) runner->Stop();
    // The task runs detached: nobody awaits it, and its waits are bound to the destroy token
    // instead.
    DeathTask().Forget();
}

Engine::Async::Task<void> AiHeadAdapter::DeathTask() {
    const Engine::CancellationToken token = DestroyToken();
    // With the current constants the dissolve starts 5 seconds after death and the object is
    // destroyed about 1 second later.
    co_await Engine::Async::Delay(DEATH_WAIT, token);
    co_await ToTask(
        Engine::Tween::Tweens::FromTo(0.0f, 1.0f, DISSOLVE_TIME, [this](float value) { SetDissolve(value); })
            .SetEase(Engine::Tween::Ease::Linear)
            .SetLink(token));
    // Unregistering comes before Destroy, as OnDestroyed requires. If the head or the registry is
    // gone this step is skipped, but the controller is still destroyed.
    if (HeadContext* head = CurrentContext(); head && _entityRepository) head->OnDestroyed(*_entityRepository);
    // The head was parented under this object when it was bound, so it goes too.
    Engine::SceneManager::Destroy(&GetGameObject());
}

void AiHeadAdapter::SetDissolve(float value) const {
    // Fetched again on each tween step, since the head may disappear while the dissolve runs.
    HeadContext* head = CurrentContext();
    if (!head) return;
    const int id = Utils::Constants::ShHash::DissolveSlider;
    for (const auto& handle : head->Renderers) {
        Engine::Render::MeshRenderer* renderer = handle.Get();
        if (!renderer) continue;
        for (const auto& material : renderer->SharedMaterials())
            if (material && material->HasFloat(id)) {
                // Per renderer, so heads sharing the material dissolve on their own.
                renderer->PropertyBlock().SetFloat(id, value);
                // One match is enough, because the property block belongs to the renderer and not
                // to a single material.
                break;
            }
    }
}

void AiHeadAdapter::Reflect(Engine::TypeBuilder<AiHeadAdapter>& b) {
    // Registers the designer links alone; run-time state stays out of reflection.
    b.Field("_aiMovementController", &AiHeadAdapter::_aiMovementController)
        .Field("_aiBlackboard", &AiHeadAdapter::_aiBlackboard)
        .Field("_aiInventorySensor", &AiHeadAdapter::_aiInventorySensor)
        .Field("_treeRunner", &AiHeadAdapter::_treeRunner)
        .Field("_targetSelector", &AiHeadAdapter::_targetSelector)
        .Field("_navMeshAgent", &AiHeadAdapter::_navMeshAgent);
}

} // namespace Core::Entity::Head
