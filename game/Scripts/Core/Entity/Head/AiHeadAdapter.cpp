#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Head/AiLinks.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Head/TweenTask.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Utils/Constants/ShHash.h"

#include "engine/async/Waits.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace Core::Entity::Head {

namespace {
constexpr const char* AI_TARGET = "AiTarget";
constexpr const char* MOVE_SPEED = "MoveSpeed";
constexpr const char* RIG_PROVIDER = "RigProvider";
constexpr const char* IN_DRAG = "InDrag";
} // namespace

AiHeadAdapter::AiHeadAdapter() = default;

AiHeadAdapter::AiHeadAdapter(const AiHeadAdapter& other) : BaseHeadAdapter(other) {}

AiHeadAdapter::~AiHeadAdapter() = default;

IAiBlackboardLink* AiHeadAdapter::Blackboard() const { return GetGameObject().GetComponent<IAiBlackboardLink>(); }
IAiBrainLink* AiHeadAdapter::Brain() const { return GetGameObject().GetComponent<IAiBrainLink>(); }
IAiMovementLink* AiHeadAdapter::Movement() const { return GetGameObject().GetComponent<IAiMovementLink>(); }
INavAgentLink* AiHeadAdapter::Agent() const { return GetGameObject().GetComponent<INavAgentLink>(); }

void AiHeadAdapter::Inject(Engine::Di::IObjectResolver& resolver) {
    BaseHeadAdapter::Inject(resolver);
    Construct(resolver.TryResolve<Repository::IEntityRepository>(), resolver);
}

void AiHeadAdapter::Construct(std::shared_ptr<Repository::IEntityRepository> entityRepository,
                              Engine::Di::IObjectResolver& resolver) {
    _entityRepository = std::move(entityRepository);
    IAiBrainLink* brain = Brain();
    if (brain) brain->SetSensorAdapter(*this);
    if (IAiMovementLink* movement = Movement()) movement->Created(resolver);
    if (brain) brain->InjectSensor(resolver);
}

void AiHeadAdapter::SetEntityContext(HeadContext* head) {
    BaseHeadAdapter::SetEntityContext(head);
    head->GetTransform().SetParent(&GetTransform(), true);
    if (IAiBlackboardLink* blackboard = Blackboard()) {
        blackboard->SetFloat(MOVE_SPEED, head->HeadData.MoveSpeed);
        blackboard->SetRigProvider(RIG_PROVIDER, head->RigProvider());
    }
    // A head bound before its creation (never by the factory) has no damage events to answer yet.
    if (head->IsCreated())
        Engine::Rx::AddTo(
            head->Health().OnDamage().Subscribe([this](const HealthSystem::DamageArgs& args) { OnGetDamage(args); }),
            DestroyToken());
    head->SetRb(GetGameObject().GetComponent<Engine::Physics::Rigidbody>());
    if (IAiBrainLink* brain = Brain()) brain->ObserveInventory(head->Inventory());
}

void AiHeadAdapter::OnGetDamage(const HealthSystem::DamageArgs& args) {
    EntityContext* source = args.DamageSource.Get();
    if (!source || source == CurrentContext()) return;
    IAiBlackboardLink* blackboard = Blackboard();
    std::shared_ptr<Ai::IAiTarget> current = blackboard ? blackboard->GetAiTarget(AI_TARGET) : nullptr;
    if (current && current->IsActive()) return;
    if (!source->TryGetAiTarget(_aiTarget) || !_aiTarget) return;
    if (IAiBrainLink* brain = Brain()) brain->AddTargetPriority(_aiTarget, args.Damage * RETALIATION_FACTOR);
}

void AiHeadAdapter::DisableControl() {
    if (IAiBlackboardLink* blackboard = Blackboard()) blackboard->SetBool(IN_DRAG, true);
}

void AiHeadAdapter::EnableControl() {
    if (IAiBlackboardLink* blackboard = Blackboard()) blackboard->SetBool(IN_DRAG, false);
}

void AiHeadAdapter::OnDied() {
    if (_deathStarted) return;
    _deathStarted = true;
    if (IAiMovementLink* movement = Movement()) movement->Disable();
    // A walking head's agent would keep carrying the dead head, and an item in use would keep firing.
    if (INavAgentLink* agent = Agent()) agent->SetAgentEnabled(false);
    if (IAiBrainLink* brain = Brain()) brain->StopTree();
    DeathTask().Forget();
}

Engine::Async::Task<void> AiHeadAdapter::DeathTask() {
    const Engine::CancellationToken token = DestroyToken();
    co_await Engine::Async::Delay(DEATH_WAIT, token);
    co_await ToTask(
        Engine::Tween::Tweens::FromTo(0.0f, 1.0f, DISSOLVE_TIME, [this](float value) { SetDissolve(value); })
            .SetEase(Engine::Tween::Ease::Linear)
            .SetLink(token));
    if (HeadContext* head = CurrentContext(); head && _entityRepository) head->OnDestroyed(*_entityRepository);
    Engine::SceneManager::Destroy(&GetGameObject());
}

void AiHeadAdapter::SetDissolve(float value) const {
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
                break;
            }
    }
}

void AiHeadAdapter::Reflect(Engine::TypeBuilder<AiHeadAdapter>& b) {}

} // namespace Core::Entity::Head
