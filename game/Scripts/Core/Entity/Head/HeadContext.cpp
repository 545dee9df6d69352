/*
 * Ties a head's health, inventory, outline and animator together at creation and turns the
 * health's death event into one ordered reaction. OnCreated subscribes HandleDeath to that event;
 * damage enters later through DoDamage and reaches the reaction by way of the health. The
 * controller in CurrentAdapter is not set here and may be empty, so calls through it are
 * null-checked. The linked parts are handles read at the moment of use, and a missing one skips
 * its own step without stopping the rest.
 */
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"
#include "Scripts/Core/Entity/Ai/EntityTarget.h"
#include "Scripts/Core/Entity/Characters/IRagdollManager.h"
#include "Scripts/Core/Entity/Head/BaseHeadAdapter.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDestroyInteractable.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Utils/Constants/AHash.h"
#include "Plugins/Outline/OutlineHighLight.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"

#include <algorithm>

namespace Core::Entity::Head {

namespace {
constexpr float SPATIAL_3D = 1.0f;
} // namespace

void HeadData::Reflect(Engine::TypeBuilder<HeadData>& b) {
    b.Field("MoveSpeed", &HeadData::MoveSpeed)
        .Field("Height", &HeadData::Height)
        .Field("DeathSound", &HeadData::DeathSound)
        .Field("SpawnSound", &HeadData::SpawnSound)
        .Field("RandomizeDeathAnim", &HeadData::RandomizeDeathAnim)
        .Field("DeathClips", &HeadData::DeathClips);
}

// A copy begins with _created false and no death subscription of its own, so it has to go through
// OnCreated itself. A new designer field must be named here as well as in Reflect, because a
// hand-written copy constructor leaves out whatever it does not list.
HeadContext::HeadContext(const HeadContext& other)
    : LifeEntity(other), Characters::Adapters::IControllableEntity(other), HeadData(other.HeadData),
      Renderers(other.Renderers), _health(other._health), _inventory(other._inventory),
      _rigProvider(other._rigProvider), _aimTarget(other._aimTarget), _animator(other._animator),
      _outlineHighLight(other._outlineHighLight) {}

HeadContext::~HeadContext() = default;

// The HeadData struct is registered as one nested field. The controller, body and AI target are
// absent because they are run-time state.
void HeadContext::Reflect(Engine::TypeBuilder<HeadContext>& b) {
    b.Base<LifeEntity>()
        .Field("_health", &HeadContext::_health)
        .Field("_inventory", &HeadContext::_inventory)
        .Field("_rigProvider", &HeadContext::_rigProvider)
        .Field("_aimTarget", &HeadContext::_aimTarget)
        .Field("_animator", &HeadContext::_animator)
        .Field("_outlineHighLight", &HeadContext::_outlineHighLight)
        .Field("HeadData", &HeadContext::HeadData)
        .Field("Renderers", &HeadContext::Renderers);
}

Engine::Transform* HeadContext::LookAtTransform() const {
    if (Engine::Transform* aim = _aimTarget.Get()) return aim;
    return LifeEntity::LookAtTransform();
}

void HeadContext::OnCreated(Engine::Di::IObjectResolver& resolver) {
    // The delete tool must find no destroy interaction on a head.
    std::erase_if(Interactions, [](const InteractionLogic::InteractionData& slot) {
        // The cast gives null for an empty pointer as well as for another kind of interaction, so
        // both stay in the list. A slot of a different InteractionType is kept without its pointer
        // being looked at.
        return slot.InteractionType == InteractionLogic::InteractionType::InterfaceInteraction &&
               dynamic_cast<InteractionLogic::EntityDestroyInteractable*>(slot.InterfaceInteraction.get());
    });
    if (auto* outline = _outlineHighLight.Get()) outline->Init();
    _health.Init();
    _health.SetCharacterContext(this);
    // The callback captures the raw this, so the subscription is tied to DestroyToken and must not
    // outlive the head.
    Engine::Rx::AddTo(_health.OnDeath().Subscribe([this] { HandleDeath(); }), DestroyToken());
    _healthDisposal = DestroyToken().Register([this] { _health.Dispose(); });
    if (auto* inventory = _inventory.Get()) inventory->Initialize(this, resolver);
    SetAdditionalCameraDistance(CAMERA_DISTANCE);
    // Set last, so IsCreated() still answers false while the inventory is being initialised.
    _created = true;
}

bool HeadContext::TryGetAiTarget(std::shared_ptr<Ai::IAiTarget>& target) {
    if (_health.IsDeath()) {
        target.reset();
        return false;
    }
    // The same target is handed to every caller, which lets OnDestroyed reach all holders through
    // a single flag. Holders from before the death keep their pointer; only new requests are
    // refused.
    if (!_selfTarget) _selfTarget = std::make_shared<Ai::EntityTarget>(this);
    target = _selfTarget;
    return true;
}

void HeadContext::DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) {
    _health.DoDamage(args);
    // The death check has to follow the damage: asked earlier, a head killed by this very blast
    // would still count as alive and get "Impact" on top of its death.
    if (type != HealthSystem::DamageType::Explosion || _health.IsDeath()) return;
    if (auto* animator = _animator.Get()) animator->SetTrigger(Utils::Constants::AHash::Impact);
}

void HeadContext::OnDestroyed(Repository::IEntityRepository& repository) {
    LifeEntity::OnDestroyed(repository);
    // The type is spelled out as HeadContext, so derived heads leave the same set and not one of
    // their own type.
    repository.RemoveGenericEntity<HeadContext>(this);
    // A head nobody ever targeted has made no target to flag.
    if (_selfTarget) _selfTarget->OnDestroy();
}

Characters::Adapters::IEntityAdapter* HeadContext::Adapter() const { return CurrentAdapter.Get(); }

void HeadContext::OnStartFight() {
    PlayOnce(HeadData.SpawnSound);
    if (auto* adapter = CurrentAdapter.Get()) adapter->OnBossRoomOpened();
}

Inventory::BaseInventory* HeadContext::Inventory() const { return _inventory.Get(); }

AnimationRigging::IRigProvider* HeadContext::RigProvider() const { return _rigProvider.Get(); }

Engine::Anim::Animator* HeadContext::Animator() const { return _animator.Get(); }

void HeadContext::SetRb(Engine::Physics::Rigidbody* rb) { _rb = rb; }

Engine::Physics::Rigidbody* HeadContext::Rb() const { return _rb.Get(); }

Characters::IRagdollManager* HeadContext::GetRagdollManager() const {
    BaseHeadAdapter* adapter = CurrentAdapter.Get();
    return adapter ? adapter->RagdollManager() : nullptr;
}

// Runs from the health's death event. OnDeath comes last and is virtual, so a variant such as
// HungryHeadContext adds its own step without repeating the shared ones.
void HeadContext::HandleDeath() {
    if (Characters::IRagdollManager* ragdoll = GetRagdollManager()) ragdoll->Death();
    if (auto* animator = _animator.Get()) animator->SetBool(Utils::Constants::AHash::Died, true);
    if (auto* adapter = CurrentAdapter.Get()) adapter->OnDied();
    PlayOnce(HeadData.DeathSound);
    OnDeath();
}

// An unset clip plays nothing, so a template may leave DeathSound or SpawnSound empty.
void HeadContext::PlayOnce(const std::shared_ptr<Engine::Audio::AudioClip>& clip) const {
    if (clip) Engine::Audio::AudioSystem::PlayOneShot(clip, MainTransform()->Position(), 1, SPATIAL_3D);
}

} // namespace Core::Entity::Head
