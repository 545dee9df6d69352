/*
 * Joins a body's health, ragdoll, sounds, inventory and AI target into one entity. OnCreated wires
 * them together, and its subscriptions end with the object's destroy token. Damage enters from a
 * single limb or as a whole-body hit and goes to _health, whose death event comes back to OnDeath
 * to release the ragdoll and play the death sound. OnDestroyed takes the body out of the registry
 * and tells its AI target and controller that it is gone.
 */
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"
#include "Scripts/Core/Entity/Ai/EntityTarget.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Plugins/Outline/OutlineHighLight.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"

#include <string>

namespace Core::Entity::Characters {

namespace {
/// Each further limb of a whole-body hit gets this many times less dismember damage.
constexpr float MASS_DISMEMBER_FALLOFF = 1.4f;
/// The bleed every limb of a whole-body hit starts.
constexpr float MASS_BLOOD_LOSS_AMOUNT = 0.01f;
constexpr float MASS_BLOOD_LOSS_TIME = 3.0f;
constexpr float FOOTSTEP_VOLUME = 0.25f;
/// Footsteps fade linearly to silence at FOOTSTEP_MAX_DISTANCE metres.
constexpr float FOOTSTEP_MIN_DISTANCE = 1;
// At 3 metres, halfway between 1 and 5, a step is heard at half of FOOTSTEP_VOLUME, which is
// 0.125.
constexpr float FOOTSTEP_MAX_DISTANCE = 5;
constexpr float SPATIAL_3D = 1.0f;
} // namespace

// A member not named here falls back to its default in the copy, so a new designer field has to be
// added both here and in Reflect. CurrentAdapter and IsOcupiedByAdapter are left out on purpose of
// the fresh start: a copy is unbound even when its source is driven.
CharacterContext::CharacterContext(const CharacterContext& other)
    : LifeEntity(other), Adapters::IControllableEntity(other), CharacterAnimator(other.CharacterAnimator),
      CharacterController(other.CharacterController), CharacterOutline(other.CharacterOutline),
      RagdollBehaviour(other.RagdollBehaviour), Limbs(other.Limbs), RagdollController(other.RagdollController),
      ProceduralLegs(other.ProceduralLegs), CharacterData(other.CharacterData), BodyRenders(other.BodyRenders),
      BodyMaterial(other.BodyMaterial), LegMaterial(other.LegMaterial), Inventory(other.Inventory),
      _health(other._health), _monoRigProvider(other._monoRigProvider), _lookAtTransform(other._lookAtTransform),
      _impactIgnoreTime(other._impactIgnoreTime) {}

CharacterContext::~CharacterContext() = default;

void CharacterContext::Reflect(Engine::TypeBuilder<CharacterContext>& b) {
    b.Base<LifeEntity>()
        .Field("_health", &CharacterContext::_health)
        .Field("CharacterAnimator", &CharacterContext::CharacterAnimator)
        .Field("CharacterController", &CharacterContext::CharacterController)
        .Field("CharacterOutline", &CharacterContext::CharacterOutline)
        .Field("RagdollBehaviour", &CharacterContext::RagdollBehaviour)
        .Field("Limbs", &CharacterContext::Limbs)
        .Field("RagdollController", &CharacterContext::RagdollController)
        .Field("_monoRigProvider", &CharacterContext::_monoRigProvider)
        .Field("ProceduralLegs", &CharacterContext::ProceduralLegs)
        .Field("_lookAtTransform", &CharacterContext::_lookAtTransform)
        .Field("_impactIgnoreTime", &CharacterContext::_impactIgnoreTime)
        .Field("CharacterData", &CharacterContext::CharacterData)
        .Field("BodyRenders", &CharacterContext::BodyRenders)
        .Field("BodyMaterial", &CharacterContext::BodyMaterial)
        .Field("LegMaterial", &CharacterContext::LegMaterial)
        .Field("Inventory", &CharacterContext::Inventory);
}

// Prefers the animated character's root, and sounds are placed there as well. The base entity's
// transform serves when no root is linked.
Engine::Transform* CharacterContext::MainTransform() const {
    if (Engine::Transform* root = CharacterController.Get()) return root;
    return LifeEntity::MainTransform();
}

Engine::Transform* CharacterContext::LookAtTransform() const {
    if (Engine::Transform* look = _lookAtTransform.Get()) return look;
    return MainTransform();
}

AnimationRigging::IRigProvider* CharacterContext::RigProvider() const { return _monoRigProvider.Get(); }

void CharacterContext::SetRigProvider(AnimationRigging::MonoRigProvider* provider) { _monoRigProvider = provider; }

// Health is initialised and given its body before anything subscribes to its death. The inventory
// comes last, so it receives a body whose health and ragdoll manager already exist.
void CharacterContext::OnCreated(Engine::Di::IObjectResolver& resolver) {
    if (auto* legs = ProceduralLegs.Get())
        Engine::Rx::AddTo(legs->Step.AsObservable().Subscribe([this](const Engine::Ragdoll::LegStep&) { OnStep(); }),
                          DestroyToken());
    if (auto* outline = CharacterOutline.Get()) outline->Init();
    _health.Init();
    _health.SetCharacterContext(this);
    Engine::Rx::AddTo(_health.OnDeath().Subscribe([this] { OnDeath(); }), DestroyToken());
    // The health's events and bleeds end with the body's object.
    _healthDisposal = DestroyToken().Register([this] { _health.Dispose(); });
    _ragDollManager = std::make_unique<CharacterRagDollManager>(this);
    if (auto* inventory = Inventory.Get()) inventory->Initialize(this, resolver);
}

// A dead body yields no target and clears the caller's pointer. A living one creates its target on
// the first request and hands out the same object afterwards, so callers can compare targets by
// pointer.
bool CharacterContext::TryGetAiTarget(std::shared_ptr<Ai::IAiTarget>& target) {
    if (_health.IsDeath()) {
        target.reset();
        return false;
    }
    if (!_selfTarget) _selfTarget = std::make_shared<Ai::EntityTarget>(this);
    target = _selfTarget;
    return true;
}

void CharacterContext::SetContext(InteractionLogic::IInteractableContexted& interaction) {
    interaction.SetCharContext(this);
}

void CharacterContext::DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType) { _health.DoDamage(args); }

// Damage is applied before the sound is considered, so a hit that kills makes no hurt cry and
// leaves the moment to the death sound.
void CharacterContext::DoDamageFromPart(HealthSystem::DamageArgs& args, InteractionLogic::PartType partType) {
    _health.DoDamage(args);
    if (partType != InteractionLogic::PartType::Body || _health.IsDeath()) return;
    const auto& audio = AudioService();
    if (!audio || !CharacterData || !CharacterData->HurtSound) return;
    Engine::Audio::SoundHandle handle;
    // The body's Uid is the queue key, so one body's cooldown does not silence another's cry. A
    // refused sound leaves nothing to position, hence the early return.
    if (!audio->TryPlayQueueSound(CharacterData->HurtSound, std::to_string(Uid()), HURT_SOUND_COOLDOWN, handle)) return;
    handle.SetPosition(MainTransform()->Position());
    handle.SetSpatialBlend(SPATIAL_3D);
}

void CharacterContext::DoMassDamage(const HealthSystem::DamageArgs& args) {
    HealthSystem::DamageArgs record = args;
    DoDamage(record, HealthSystem::DamageType::Explosion);
    for (const auto& limbHandle : Limbs) {
        // Built anew for each limb, so what a limb's behaviour does to its share does not carry
        // over to the next. It takes the dismember damage from `record` after the body's health
        // has handled it.
        HealthSystem::DamageArgs share(record.DamageSource.Get(), 0, MASS_BLOOD_LOSS_AMOUNT, MASS_BLOOD_LOSS_TIME, 0, 0,
                                       0, record.DismemberDamage);
        if (InteractionLogic::CharacterPartDamagable* limb = limbHandle.Get()) {
            // The limb's own explosion behaviour is applied to the share first, so DismemberDamage
            // works with the adjusted values.
            if (limb->BehaviourData)
                limb->BehaviourData->GetBehaviour(HealthSystem::DamageType::ExplosionFromBody).Apply(share);
            limb->DismemberDamage(share);
        }
        // Runs for an empty limb handle too, so a missing limb still uses up its step. Starting
        // from 14, the limbs get 14, 10, about 7.1 and so on; starting from 0, the loop stops
        // after the first limb.
        record.DismemberDamage /= MASS_DISMEMBER_FALLOFF;
        if (record.DismemberDamage <= 0) break;
    }
}

void CharacterContext::OnDestroyed(Repository::IEntityRepository& repository) {
    LifeEntity::OnDestroyed(repository);
    // The target is shared, so holders may keep it longer than the body lives; the flag tells them
    // that the body is gone.
    if (_selfTarget) _selfTarget->OnDestroy();
    repository.RemoveGenericEntity<CharacterContext>(this);
    if (auto* adapter = CurrentAdapter.Get()) adapter->OnContextDestroy();
}

// The timer is not clamped and keeps falling below zero. With the default window of 0.5 seconds
// and frames of 0.02 seconds, it runs out about 25 frames after PhysicImpact.
void CharacterContext::Update() { _currentImpactIgnoreTime -= Engine::Time::DeltaTime(); }

// Reached through the health's death event. The ragdoll is released first, and a body without data
// or a death sound dies silently.
void CharacterContext::OnDeath() {
    if (_ragDollManager) _ragDollManager->Death();
    if (CharacterData && CharacterData->DeathSound)
        Engine::Audio::AudioSystem::PlayOneShot(CharacterData->DeathSound, MainTransform()->Position(), 1, SPATIAL_3D);
}

// Called for each leg step. The empty check has to come before the random pick, which needs at
// least one clip to index, and an unset entry in the list makes that step silent.
void CharacterContext::OnStep() {
    if (!CharacterData || CharacterData->FootSteps.empty()) return;
    const auto& steps = CharacterData->FootSteps;
    const auto& clip = steps[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(steps.size())))];
    if (!clip) return;
    Engine::Audio::AudioSystem::PlayOneShot(clip, MainTransform()->Position(), FOOTSTEP_VOLUME, SPATIAL_3D)
        .SetRolloff(Engine::Audio::RolloffMode::Linear, FOOTSTEP_MIN_DISTANCE, FOOTSTEP_MAX_DISTANCE);
}

} // namespace Core::Entity::Characters
