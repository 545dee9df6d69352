/*
 * Joins an AI controller to a humanoid body and takes the two apart again. SetEntityContext does
 * the binding; from then on Update passes the agent's wish to move to the animator, while the
 * health subscriptions lead to OnGetDamage and OnDeath. Facts about the body and its attackers go
 * out as blackboard variables. BeforeDestroy dismantles the binding, and DeathTask starts a timed
 * removal that spans several frames. Linked parts and the body may be absent or already destroyed,
 * so they are fetched and checked for null where they are used.
 */
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/AnimationRigging/RigElementController.h"
#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Utils/Constants/AHash.h"
#include "Scripts/Utils/Constants/ShHash.h"

#include "engine/async/Waits.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <vector>

namespace Core::Entity::Characters::Adapters {

namespace {
constexpr const char* IS_WALKING = "isWalking";
constexpr const char* MOVING = "Moving";
} // namespace

AiCharacterAdapter::AiCharacterAdapter(const AiCharacterAdapter& other)
    : BaseCharacterAdapter(other), _navMeshAgent(other._navMeshAgent), _aiBlackboard(other._aiBlackboard),
      _treeRunner(other._treeRunner), _repSensor(other._repSensor), _collider(other._collider) {}

AiCharacterAdapter::~AiCharacterAdapter() = default;

void AiCharacterAdapter::Reflect(Engine::TypeBuilder<AiCharacterAdapter>& b) {
    b.Base<BaseCharacterAdapter>()
        .Field("_navMeshAgent", &AiCharacterAdapter::_navMeshAgent)
        .Field("_aiBlackboard", &AiCharacterAdapter::_aiBlackboard)
        .Field("_treeRunner", &AiCharacterAdapter::_treeRunner)
        .Field("_repSensor", &AiCharacterAdapter::_repSensor)
        .Field("_collider", &AiCharacterAdapter::_collider);
}

void AiCharacterAdapter::Awake() {
    // A linked part wins over one found on this object. The sensor and the collider have no such
    // fallback: unlinked, they stay empty and the code that uses them skips them.
    if (!_navMeshAgent) _navMeshAgent = GetComponent<Engine::Nav::NavMeshAgent>();
    if (!_aiBlackboard) _aiBlackboard = GetComponent<Engine::Bt::Blackboard>();
    if (!_treeRunner) _treeRunner = GetComponent<Engine::Bt::BehaviourTreeOwner>();
}

void AiCharacterAdapter::Inject(Engine::Di::IObjectResolver& resolver) {
    Construct(resolver, resolver.TryResolve<Repository::IEntityRepository>());
}

void AiCharacterAdapter::Construct(Engine::Di::IObjectResolver& resolver,
                                   std::shared_ptr<Repository::IEntityRepository> entityRepository) {
    // Kept beyond injection because RunDeathTask needs the registry to remove the body.
    _entityRepository = std::move(entityRepository);
    if (auto* sensor = _repSensor.Get()) resolver.Inject(*sensor);
}

// Binding, in order: the base binding; the body's data; the controller moved to the body's root and
// the root hung under it, the ragdoll following the controller; the agent sized from the data; the
// blackboard's "binded", "speed" and "RigProvider"; the ragdoll's solver iterations; the animator's
// standing pose and the "aim" rig off; the health subscriptions; the legs' hip blend; bound, the root's
// rotation one frame later, and the binding announced.
void AiCharacterAdapter::SetEntityContext(CharacterContext* body) {
    // A refused body leaves here before anything is written, so neither the body nor this
    // controller is changed by the steps below.
    if (!TryBindContext(body)) return;
    _data = body->CharacterData;
    PlaceBodyUnderController(*body);
    // Without character data the agent keeps the size it already has.
    if (auto* agent = _navMeshAgent.Get(); agent && _data) {
        agent->SetHeight(_data->ColliderHeight);
        agent->SetRadius(_data->AgentRadius);
    }
    WriteBindingVariables(*body);
    if (auto* ragdoll = body->Ragdoll(); ragdoll && AdapterData)
        ragdoll->SolverIterations = AdapterData->SolverIteration;
    PoseBody(*body);
    SubscribeToHealth(*body);
    if (auto* legs = body->Legs()) legs->HipHeightBlend = HIP_HEIGHT_BLEND;
    // Update does nothing until this is set, so it goes up once the body is placed and posed.
    // OnContextSetup comes last and therefore announces a controller that already reports itself
    // as bound.
    _binded = true;
    Rotate(DestroyToken()).Forget();
    OnContextSetup();
}

void AiCharacterAdapter::PlaceBodyUnderController(CharacterContext& body) {
    Engine::Transform* root = body.CharacterController.Get();
    if (!root) return;
    // The agent is on this object: moving it here warps the agent to the body.
    GetTransform().SetPosition(root->Position());
    // Parented after the move: with the root already a child, moving the controller would carry
    // the root along and keep the gap between them.
    root->SetParent(&GetTransform(), true);
    if (auto* ragdoll = body.Ragdoll()) ragdoll->TargetRoot = &GetTransform();
}

void AiCharacterAdapter::WriteBindingVariables(CharacterContext& body) {
    Engine::Bt::Blackboard* bb = _aiBlackboard.Get();
    if (!bb) {
        Engine::Log::Warning("AI controller " + GetGameObject().Name() + " has no _aiBlackboard: nothing is written");
        return;
    }
    bb->SetValue(BINDED_VARIABLE, true);
    // A body without data gives the tree a speed of 0 instead of leaving an older value in the
    // variable.
    bb->SetValue(SPEED_VARIABLE, _data ? _data->MoveSpeed : 0.0f);
    bb->SetValue(RIG_PROVIDER_VARIABLE, body.RigProvider());
}

void AiCharacterAdapter::PoseBody(CharacterContext& body) {
    if (auto* characterAnimator = body.CharacterAnimator.Get())
        if (auto* animator = characterAnimator->Animator.Get()) {
            animator->SetBool(Utils::Constants::AHash::Grounded, true);
            animator->SetBool(IS_WALKING, true);
        }
    if (AnimationRigging::IRigProvider* rigs = body.RigProvider()) {
        // A provider that lacks this rig, or holds an empty entry for it, is left alone; find also
        // adds no entry to the map.
        auto aim = rigs->Rigs().find(AimController::AIM_RIG);
        if (aim != rigs->Rigs().end() && aim->second) aim->second->DisableRig();
    }
}

void AiCharacterAdapter::SubscribeToHealth(CharacterContext& body) {
    // A body bound before its creation hook has no health events yet: there is nothing to answer.
    if (!body.CharacterHealth().IsInitialised()) return;
    // Both subscriptions capture this and are tied to the controller's destroy token, so neither
    // can call into a destroyed controller.
    Engine::Rx::AddTo(
        body.Health().OnDamage().Subscribe([this](const HealthSystem::DamageArgs& args) { OnGetDamage(args); }),
        DestroyToken());
    Engine::Rx::AddTo(body.Health().OnDeath().Subscribe([this] { OnDeath(); }), DestroyToken());
}

Engine::Async::Task<void> AiCharacterAdapter::Rotate(Engine::CancellationToken token) {
    co_await Engine::Async::NextFrame(token);
    // Fetched again after the wait instead of being passed in, because the body may have gone
    // during that frame.
    CharacterContext* body = CurrentContext();
    if (!body) co_return;
    if (Engine::Transform* root = body->CharacterController.Get()) root->SetRotation(GetTransform().Rotation());
}

void AiCharacterAdapter::SetBinded(bool status) {
    if (auto* bb = _aiBlackboard.Get()) bb->SetValue(BINDED_VARIABLE, status);
}

void AiCharacterAdapter::OnGetDamage(const HealthSystem::DamageArgs& args) {
    CharacterContext* body = CurrentContext();
    EntityContext* source = args.DamageSource.Get();
    // Damage without a living source object, and damage the body did to itself, provoke no
    // retaliation. Bodies are compared by uid.
    if (!source || !body || source->Uid() == body->Uid()) return;
    std::shared_ptr<Ai::IAiTarget> target;
    // A source that offers no target, by returning false or by leaving the pointer null, keeps the
    // current target in place.
    if (!source->TryGetAiTarget(target) || !target) return;
    _aiTarget = target;
    // Written without looking at the variable's present value, so the latest attacker replaces an
    // earlier target.
    if (auto* bb = _aiBlackboard.Get()) bb->SetValue(AI_TARGET_VARIABLE, _aiTarget);
}

// Passing false leaves the sensor enabled; BeforeDestroy is the path that switches it off as well.
void AiCharacterAdapter::OnDeath() { SwitchOff(false); }

void AiCharacterAdapter::SwitchOff(bool sensor) {
    if (auto* agent = _navMeshAgent.Get()) agent->SetEnabled(false);
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    if (sensor)
        if (auto* rep = _repSensor.Get()) rep->SetEnabled(false);
}

// Follows the velocity the agent wants, not the distance it covered. With the threshold at 0.01, a
// desired speed of 0.005 clears the animator's flag and 1.2 sets it.
void AiCharacterAdapter::Update() {
    if (!_binded) return;
    CharacterContext* body = CurrentContext();
    Engine::Nav::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!body || !agent) return;
    if (auto* characterAnimator = body->CharacterAnimator.Get())
        if (auto* animator = characterAnimator->Animator.Get())
            animator->SetBool(MOVING, Engine::Math::Magnitude(agent->DesiredVelocity()) > MOVING_SPEED_THRESHOLD);
}

void AiCharacterAdapter::BeforeDestroy() {
    // The tree stops first, so it does not act on a controller whose variable, agent and sensor
    // are being taken away beneath it.
    if (auto* runner = _treeRunner.Get()) runner->Stop();
    SetBinded(false);
    _binded = false;
    // A controller left without a body neither walks, blocks nor scans.
    SwitchOff(true);
    // The shutdown above does not depend on a body; only the destruction below does.
    CharacterContext* body = CurrentContext();
    if (!body) return;
    // The root was moved under this controller at binding, so it is destroyed through its own
    // object and not left to go with the body's.
    if (Engine::Transform* root = body->CharacterController.Get())
        Engine::SceneManager::Destroy(&root->GetGameObject());
    Engine::SceneManager::Destroy(&body->GetGameObject());
}

// Returns to the caller at the coroutine's first wait; the removal carries on by itself.
void AiCharacterAdapter::DeathTask() { RunDeathTask().Forget(); }

namespace {

/// Sets the dissolve amount on every renderer of the body; each renderer's own values, so other
/// bodies that share the materials stay whole.
void SetDissolve(const std::vector<Engine::Handle<Engine::Render::MeshRenderer>>& renders, float value) {
    // A renderer destroyed while the dissolve runs yields null here and is skipped.
    for (const auto& handle : renders)
        if (Engine::Render::MeshRenderer* renderer = handle.Get())
            renderer->PropertyBlock().SetFloat(Utils::Constants::ShHash::DissolveSlider, value);
}

} // namespace

Engine::Async::Task<void> AiCharacterAdapter::RunDeathTask() {
    CharacterContext* body = CurrentContext();
    if (!body) co_return;
    // The waits below span many frames in which the body can be destroyed, leaving the raw pointer
    // dangling. The handle shows whether it still exists and is asked after each wait.
    const Engine::Handle<CharacterContext> bodyHandle(body);
    const Engine::CancellationToken adapterToken = DestroyToken();
    std::vector<Engine::Handle<Engine::Render::MeshRenderer>> renders = body->BodyRenders;
    // The callback owns a copy of the renderer handles, so it needs neither the body nor this
    // coroutine's locals. The value runs from 0 to 1 over DISSOLVE_TIME, reaching about 0.5
    // halfway if the tween is linear.
    Engine::Tween::TweenHandle dissolve = Engine::Tween::Tweens::FromTo(
        0.0f, 1.0f, DISSOLVE_TIME, [renders](float value) { SetDissolve(renders, value); });
    // The link ends the tween with the body, which also makes the condition below true, so the
    // wait does not hang on a body that has gone.
    dissolve.SetLink(body->DestroyToken());
    // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
    std::function<bool()> dissolved = [dissolve] { return !dissolve.IsActive(); };
    co_await Engine::Async::WaitUntil(dissolved, Engine::FramePhase::Update, adapterToken);
    // The dissolve only ends early when the body went; then someone else removed it.
    if (!bodyHandle) co_return;
    // With a dissolve of 1 second and this delay of 0.1, the removal comes about 1.1 seconds after
    // DeathTask was called.
    co_await Engine::Async::Delay(REMOVE_DELAY, adapterToken);
    // Looked up once more because the body may have been destroyed during the delay too; in that
    // case the controller is not destroyed here either.
    body = bodyHandle.Get();
    if (!body) co_return;
    if (_entityRepository) body->OnDestroyed(*_entityRepository);
    else
        Engine::Log::Error("AiCharacterAdapter " + GetGameObject().Name() + " has no registry to remove its body from");
    // Comes after the registry removal, which still needs this controller's repository pointer.
    Engine::SceneManager::Destroy(&GetGameObject());
}

} // namespace Core::Entity::Characters::Adapters
