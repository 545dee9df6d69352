/*
 * Runs the bomb through falling, walking and vanishing, with _isActive, _isArmed and _hasExploded
 * as its state. OnCreated starts the fall, SetAiTarget arms it, and Update checks target, mesh and
 * distance in that order. Reaching the target kills the bomb through its own health, so a shot and
 * an arrival both end in Death, which calls Explode and then StartRemoval. The blast hands the
 * bomb to the overlap service as visitor, and the Accept overloads decide what each kind of
 * receiver gets.
 */
#include "Scripts/Core/Entity/Head/JetBombContext.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/GlobalCharacterDamageInteraction.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/Core/Services/OverlapInteractionService.h"
#include "Scripts/Utils/Constants/AHash.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioClipField.h"
#include "engine/bt/Blackboard.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Queries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace Core::Entity::Head {

using namespace InteractionLogic;
using Utils::Constants::AHash;
using Utils::Constants::LayerMasks;
using Utils::Constants::Layers;

namespace {

constexpr const char* AI_TARGET = "AiTarget";

/// Equal up to float rounding: closer than a millionth of the larger magnitude, or than 8 epsilons.
bool Approximately(float a, float b) {
    // Around 100 the tolerance is 0.0001, so 100 and 100.00005 match while 100 and 100.001 do not.
    // Below a magnitude of about 0.95 the fixed part, roughly 0.00000095, takes over, so values
    // near zero can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * FLT_EPSILON);
}

/// The answer for a limb: acted and blocking, but not remembered, so the body's other limbs are reached.
InteractionResultMeta LimbAnswer() {
    InteractionResultMeta answer(true, true);
    answer.DontCache = true;
    return answer;
}

} // namespace

// The copy starts with _isActive false, so its Update and collisions do nothing until its own
// OnCreated has run. The injected services are not copied either and must be injected again.
JetBombContext::JetBombContext(const JetBombContext& other)
    : LifeEntity(other), IInteractorVisiter(other), _agent(other._agent), _rigidbody(other._rigidbody),
      _animator(other._animator), _model(other._model), _explosionArgs(other._explosionArgs), _radius(other._radius),
      _explodeDistance(other._explodeDistance), _health(other._health), _explosionSfx(other._explosionSfx),
      _explosionFx(other._explosionFx), _blackboard(other._blackboard) {}

JetBombContext::~JetBombContext() = default;

// A part left unset in the template is looked up on the bomb's object.
Engine::Bt::Blackboard* JetBombContext::Blackboard() const {
    if (Engine::Bt::Blackboard* set = _blackboard.Get()) return set;
    return GetGameObject().GetComponent<Engine::Bt::Blackboard>();
}

Engine::Nav::NavMeshAgent* JetBombContext::Agent() const {
    if (Engine::Nav::NavMeshAgent* set = _agent.Get()) return set;
    return GetGameObject().GetComponent<Engine::Nav::NavMeshAgent>();
}

bool JetBombContext::AgentEnabled() const {
    Engine::Nav::NavMeshAgent* agent = Agent();
    return agent && agent->Enabled();
}

void JetBombContext::SetAgentEnabled(bool enabled) const {
    if (Engine::Nav::NavMeshAgent* agent = Agent()) agent->SetEnabled(enabled);
}

bool JetBombContext::TargetActive() const { return _aiTarget && _aiTarget->IsActive(); }

void JetBombContext::Inject(Engine::Di::IObjectResolver& resolver) {
    LifeEntity::Inject(resolver);
    // Either service may be null, and its use is checked: without the overlap service the blast
    // still has its sound and effect but reaches nobody.
    _overlapInteraction = resolver.TryResolve<Services::IOverlapInteractionService>();
    _entityRepository = resolver.TryResolve<Repository::IEntityRepository>();
}

void JetBombContext::OnCreated(Engine::Di::IObjectResolver&) {
    _health.Init();
    _health.SetCharacterContext(this);
    Engine::Rx::AddTo(_health.OnDeath().Subscribe([this] { Death(); }), DestroyToken());
    _healthDisposal = DestroyToken().Register([this] { _health.Dispose(); });
    SetFalling();
    if (auto* animator = _animator.Get()) animator->SetTrigger(AHash::Hello);
    // Set last, because Death, Update and OnCollisionEnter all return early while it is false.
    _isActive = true;
}

// A null target arms the bomb too, and the next Update of an active bomb then finds no active
// target and sets it off.
void JetBombContext::SetAiTarget(std::shared_ptr<Ai::IAiTarget> target) {
    _isArmed = true;
    // The blackboard must get its value before the move below, which leaves `target` empty.
    if (Engine::Bt::Blackboard* blackboard = Blackboard()) blackboard->SetValue(AI_TARGET, target);
    _aiTarget = std::move(target);
}

void JetBombContext::SetAiTarget(EntityContext* entity) {
    std::shared_ptr<Ai::IAiTarget> target;
    // An entity that yields no target leaves the bomb as it was, neither armed nor redirected.
    if (entity && entity->TryGetAiTarget(target) && target) SetAiTarget(std::move(target));
}

void JetBombContext::DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType) { _health.DoDamage(args); }

// The agent is switched off before physics takes over, and SetWalking makes the body kinematic
// before the agent returns. In this order the two never move the bomb at the same time.
void JetBombContext::SetFalling() {
    SetAgentEnabled(false);
    if (auto* rb = _rigidbody.Get()) rb->SetIsKinematic(false);
}

void JetBombContext::SetWalking() {
    if (auto* rb = _rigidbody.Get()) rb->SetIsKinematic(true);
    SetAgentEnabled(true);
}

void JetBombContext::OnCollisionEnter(const Engine::Collision& collision) {
    // A vanishing bomb that still touches the ground must not get its agent back after
    // StartRemoval has disabled it.
    if (!_isActive || !collision.Collider) return;
    if (collision.Collider->GetGameObject().Layer() == Layers::EnvironmentLayer()) SetWalking();
}

void JetBombContext::Update() {
    if (!_isActive) return;
    // Comes before the agent check, so an armed bomb whose target is gone explodes even while it
    // is still falling. An unarmed bomb without a target just waits.
    if (_isArmed && !TargetActive()) {
        Death();
        return;
    }
    // The agent is off during the fall, which keeps the mesh check below from removing a bomb that
    // is still in the air.
    if (!TargetActive() || _health.IsDeath() || !AgentEnabled()) return;
    // Leaving the mesh wins over reaching the target in the same frame: the bomb vanishes unexploded.
    if (!IsOnNavMesh()) {
        StartRemoval();
        return;
    }
    if (auto* animator = _animator.Get()) animator->SetBool(AHash::Walk, TargetActive());
    AlignToGround();
    TryExplode();
}

bool JetBombContext::IsOnNavMesh() const {
    const Engine::Vector3 position = GetTransform().Position();
    Engine::Nav::NavMeshHit hit;
    // The sample may lie to the side of the bomb, so finding one is not enough. With the nearest
    // mesh half a metre away in x the answer is false; straight above the mesh, a bomb at height
    // 1.2 over a sample at 1.0 passes, and one at 0.9 does not.
    if (!Engine::Nav::NavMesh::SamplePosition(position, hit, NAV_SAMPLE_DISTANCE, Engine::Nav::NavMesh::ALL_AREAS))
        return false;
    return Approximately(hit.Position.x, position.x) && Approximately(hit.Position.z, position.z) &&
           position.y >= hit.Position.y;
}

void JetBombContext::AlignToGround() {
    Engine::Transform* model = _model.Get();
    if (!model) return;
    Engine::Physics::RaycastHit hit;
    // Starting above the model keeps a ray from beginning exactly on, or slightly under, the
    // surface it should hit. With a lift of 0.5 and a length of 5 it reaches 4.5 below the model.
    if (!Engine::Physics::Raycast(model->Position() + Engine::Math::Up * GROUND_RAY_LIFT, -Engine::Math::Up, hit,
                                  GROUND_RAY_LENGTH, LayerMasks::Environment()))
        return;
    const Engine::Vector3 forward = GetTransform().Forward();
    // Removes the part of the heading that points along the ground normal, so the model lies along
    // the slope. Heading (0, 0, 1) on normal (0, 0.8, -0.6) gives a dot of -0.6, then (0, 0.48,
    // 0.64), normalised to (0, 0.6, 0.8), which points uphill.
    model->SetForward(Engine::Math::Normalize(forward - glm::dot(forward, hit.Normal) * hit.Normal));
}

// Needs a non-null _aiTarget, which the TargetActive check in Update guarantees. With
// _explodeDistance 4 the bomb goes off closer than 2 units, not at exactly 2. The damage equals
// the health that is left.
void JetBombContext::TryExplode() {
    const Engine::Vector3 offset = _aiTarget->MovePoint() - GetTransform().Position();
    if (Engine::Math::SqrMagnitude(offset) >= _explodeDistance) return;
    // Its own death sets it off.
    _health.DoDamage(HealthSystem::DamageArgs(nullptr, _health.CurrentHealth(), 0, 0, 0, 0, 0, 0));
}

void JetBombContext::Death() {
    // A bomb that has vanished neither explodes nor is removed again.
    if (!_isActive) return;
    Explode();
    StartRemoval();
}

void JetBombContext::Explode() {
    if (_hasExploded) return;
    // Set before the blast is dealt, so a second Death arriving during the overlap cannot explode
    // the bomb again.
    _hasExploded = true;
    _isArmed = false;
    const Engine::Vector3 position = GetTransform().Position();
    if (VFXFactory() && !_explosionFx.empty()) VFXFactory()->CreateAndForget(_explosionFx, position, Engine::Math::Up);
    Engine::Audio::SoundHandle sound;
    // The bomb's Uid is the key, so the cooldown holds for this bomb and not for others exploding
    // beside it. The handle is used only when the sound was accepted.
    if (_explosionSfx && AudioService() &&
        AudioService()->TryPlayQueueSound(_explosionSfx, std::to_string(Uid()), SOUND_COOLDOWN, sound)) {
        sound.SetPosition(position);
        sound.SetSpatialBlend(1);
    }
    if (_overlapInteraction) _overlapInteraction->OverlapSphere(*this, position, _radius, 0);
}

void JetBombContext::StartRemoval() {
    if (!_isActive) return;
    // Cleared before anything else, so a repeated call returns at the guard and RemoveLater is
    // started once.
    _isActive = false;
    SetAgentEnabled(false);
    if (auto* rb = _rigidbody.Get()) rb->SetIsKinematic(true);
    if (Engine::Transform* model = _model.Get()) model->GetGameObject().SetActive(false);
    RemoveLater().Forget();
}

Engine::Async::Task<void> JetBombContext::RemoveLater() {
    // The wait is tied to DestroyToken because the steps after it use the bomb's own members.
    co_await Engine::Async::Delay(REMOVE_WAIT, DestroyToken());
    // Deregistration comes first, while the bomb still exists to be handed to the registry.
    if (_entityRepository) OnDestroyed(*_entityRepository);
    Engine::SceneManager::Destroy(&GetGameObject());
}

// The answer is the same when there is no character to hurt.
InteractionResultMeta JetBombContext::Accept(GlobalCharacterDamageInteraction& damage, CallMeta&) {
    if (Characters::CharacterContext* body = damage.CharacterContext())
        body->DoMassDamage(_explosionArgs.GetArgs(this));
    return StaticInteractionResultMeta::InteractedBlocked;
}

InteractionResultMeta JetBombContext::Accept(EntityDamagable& damagable, CallMeta& meta) {
    HealthSystem::DamageArgs args = _explosionArgs.GetArgs(this);
    const Engine::Vector3 direction = Engine::Math::Normalize(meta.Point - GetTransform().Position());
    // Read before the damage is dealt, so the answer does not depend on what the damage does to
    // the receiver.
    const bool limb = dynamic_cast<CharacterPartDamagable*>(&damagable) != nullptr;
    damagable.DoDamageExplosion(args, meta.Point, direction, direction);
    return limb ? LimbAnswer() : StaticInteractionResultMeta::InteractedBlocked;
}

// This and the three overloads after it leave the receiver untouched: the blast acts only on whole
// bodies and damage receivers.
InteractionResultMeta JetBombContext::Accept(DragInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta JetBombContext::Accept(EnviromentProjectileInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta JetBombContext::Accept(EntityDestroyInteractable&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta JetBombContext::Accept(PlayerInputInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

void JetBombContext::Reflect(Engine::TypeBuilder<JetBombContext>& b) {
    b.Base<LifeEntity>()
        .Field("_agent", &JetBombContext::_agent)
        .Field("_rigidbody", &JetBombContext::_rigidbody)
        .Field("_animator", &JetBombContext::_animator)
        .Field("_model", &JetBombContext::_model)
        .Field("_explosionArgs", &JetBombContext::_explosionArgs)
        .Field("_radius", &JetBombContext::_radius)
        .Field("_explodeDistance", &JetBombContext::_explodeDistance)
        .Field("_health", &JetBombContext::_health)
        .Field("_explosionSfx", &JetBombContext::_explosionSfx)
        .Field("_explosionFx", &JetBombContext::_explosionFx)
        .Field("_blackboard", &JetBombContext::_blackboard);
}

} // namespace Core::Entity::Head
