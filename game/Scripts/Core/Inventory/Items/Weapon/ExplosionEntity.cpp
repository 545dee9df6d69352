/*
 * Two triggers lead to the same blast: Update burns the fuse, and the collision callback queues
 * layers that a coroutine hands to OnContact after the physics step. ExplosionVFX adds effect and
 * sound, then Explosion sets the exploded flag and runs the overlap query, which calls back into
 * the Accept overloads with each receiver found. Optional services are tested before use, so a
 * missing one drops only its own part of the blast.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ExplosionEntity.h"

#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/GlobalCharacterDamageInteraction.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Core/Projectile/IProjectileService.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/Core/Services/OverlapInteractionService.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/async/Waits.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Queries.h"
#include "engine/audio/AudioClipField.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Inventory::Items::Weapon {

using namespace Entity::InteractionLogic;
using Utils::Constants::LayerMasks;
using Utils::Constants::Layers;

namespace {

/// The answer for a limb: acted and blocking, but not remembered, so the body's other limbs are reached.
constexpr InteractionResultMeta LimbAnswer() {
    InteractionResultMeta answer(true, true);
    answer.DontCache = true;
    return answer;
}

} // namespace

// This and SelfUid must agree, as both hang on the same flag: with _hurtOwner the owner is neither
// named as the source nor skipped by the query, without it the owner is both.
Entity::EntityContext* ExplosionEntity::SelfOwner() { return _hurtOwner ? this : Owner(); }

std::uint32_t ExplosionEntity::SelfUid() const {
    if (_hurtOwner) return 0;
    const Entity::EntityContext* owner = Owner();
    return owner ? owner->Uid() : 0;
}

void ExplosionEntity::Inject(Engine::Di::IObjectResolver& resolver) {
    ThrowableEntity::Inject(resolver);
    _projectileService = resolver.TryResolve<Projectile::IProjectileService>();
    _overlapInteractionService = resolver.TryResolve<Services::IOverlapInteractionService>();
    _repository = resolver.TryResolve<Entity::Repository::IEntityRepository>();
}

// A delay of 0 does not blow up here: the first Update takes the fuse below zero and sets off the
// blast.
void ExplosionEntity::OnCreated(Engine::Di::IObjectResolver&) { _currentDelay = _explosionDelay; }

void ExplosionEntity::Update() {
    // The object outlives its blast by a frame, so the flag keeps the spent fuse, and whatever an
    // override of OnUpdate does, from running again.
    if (!_isExploded) OnUpdate();
}

void ExplosionEntity::OnUpdate() {
    _currentDelay -= Engine::Time::DeltaTime();
    // The frame time is taken off before the test: a fuse of 0.05 at 0.02 per frame goes 0.03,
    // 0.01, -0.01 and blows up on the third frame.
    if (_currentDelay <= 0) ExplosionVFX();
}

void ExplosionEntity::OnCollisionEnter(const Engine::Collision& collision) {
    if (_isExploded || !collision.Collider) return;
    // Only the layer number is kept, so nothing handled after the step depends on the touched
    // collider still existing.
    _pendingContacts.push_back(collision.Collider->GetGameObject().Layer());
    // The first contact of a batch starts the coroutine and later ones just join the list: three
    // contacts in a step give one coroutine and three OnContact calls.
    if (_pendingContacts.size() == 1) ContactAfterStep().Forget();
}

Engine::Async::Task<void> ExplosionEntity::ContactAfterStep() {
    co_await Engine::Async::WaitForEndOfPhysicsStep(DestroyToken());
    // The batch moves to a local list and the member is emptied before any handler runs. A contact
    // noted meanwhile then starts a fresh batch with its own coroutine and cannot disturb the loop
    // below.
    const std::vector<int> layers = std::move(_pendingContacts);
    _pendingContacts.clear();
    for (int layer : layers) OnContact(layer);
}

void ExplosionEntity::OnContact(int touchedLayer) {
    // Contact with other layers changes nothing, and the fuse goes on burning.
    if (Layers::ContainsLayer(LayerMasks::OrganicLayers(), touchedLayer)) ExplosionVFX();
}

void ExplosionEntity::ExplosionVFX() {
    // The flag is tested but not set here. Explosion sets it, and would return at once without a
    // query or removal if it were already set.
    if (_isExploded) return;
    const Engine::Vector3 position = GetTransform().Position();
    if (VFXFactory() && !_VFXKey.empty()) VFXFactory()->CreateAndForget(_VFXKey, position);
    if (_explosionSound && AudioService()) {
        const Engine::Audio::SoundHandle sound = AudioService()->PlayNonQueue(_explosionSound);
        sound.SetSpatialBlend(1);
        sound.SetPosition(position);
    }
    Explosion();
}

void ExplosionEntity::Explosion() {
    if (_isExploded) return;
    // Set before the query, because the query can set off a neighbour whose own blast reaches back
    // to this explosive. With the flag still false the two would trigger each other without end.
    _isExploded = true;
    const Engine::Vector3 position = GetTransform().Position();
    // Out of the registry before anything else runs, so no query of this chain reaches it again.
    if (_repository) OnDestroyed(*_repository);
    // The explosive passes itself as the visitor, so the damage is dealt in the Accept overloads.
    if (_overlapInteractionService)
        _overlapInteractionService->OverlapSphere(*this, position, _explosionRadius, SelfUid());
    if (_spawnDebris) SpawnDebrisProjectiles(position);
    DestroyNextFrame().Forget();
}

Engine::Async::Task<void> ExplosionEntity::DestroyNextFrame() {
    // The wait keeps the object alive for the code still on the stack, such as the rest of an
    // outer blast that set this one off.
    co_await Engine::Async::NextFrame(DestroyToken());
    Engine::SceneManager::Destroy(&GetGameObject());
}

void ExplosionEntity::SpawnDebrisProjectiles(const Engine::Vector3& pos) {
    if (!_projectileService) return;
    const Engine::Vector3 origin = GetTransform().Position();
    for (int i = 0; i < _debrisCount; ++i) {
        Engine::Vector3 direction = Engine::Random::InsideUnitSphere();
        // A ray that meets the environment flips the direction: a piece heading (0, -0.5, 0) into
        // near ground leaves along (0, 0.5, 0).
        if (Engine::Physics::Raycast(origin, direction, DEBRIS_PROBE_LENGTH, LayerMasks::Environment()))
            direction = -direction;
        // Debris names the same source as the blast, so _hurtOwner decides its owner too.
        _projectileService->CreateProjectile(Projectile::ProjectileCreationData(pos, direction, _debrisData.Velocity,
                                                                                SelfOwner(), _debrisData.ProjectileKey,
                                                                                DEBRIS_LIFE_TIME, Engine::Vector3(0)));
    }
}

Engine::Vector3 ExplosionEntity::DirectionTo(const Engine::Vector3& point) const {
    return Engine::Math::Normalize(point - MainTransform()->Position());
}

InteractionResultMeta ExplosionEntity::Accept(GlobalCharacterDamageInteraction& damage, CallMeta& meta) {
    // The record is built anew for each receiver, so one receiver's handling of it cannot carry
    // over to the next.
    HealthSystem::DamageArgs args = _explosionArgs.GetArgs(SelfOwner());
    const Engine::Vector3 direction = DirectionTo(meta.Point);
    damage.HandleExplosion(args, meta.Point, direction, direction);
    return StaticInteractionResultMeta::InteractedBlocked;
}

InteractionResultMeta ExplosionEntity::Accept(EntityDamagable& damagable, CallMeta& meta) {
    HealthSystem::DamageArgs args = _explosionArgs.GetArgs(SelfOwner());
    const Engine::Vector3 direction = DirectionTo(meta.Point);
    // Settled before the damage runs, so nothing the damage does to the receiver can change the
    // answer given below.
    const bool limb = dynamic_cast<CharacterPartDamagable*>(&damagable) != nullptr;
    damagable.DoDamageExplosion(args, meta.Point, direction, direction);
    OnAccept(damagable, meta.Point);
    return limb ? LimbAnswer() : StaticInteractionResultMeta::InteractedBlocked;
}

// This overload and the three after it leave their receivers untouched: a blast neither drags,
// destroys through the destroy interaction, nor acts as player input.
InteractionResultMeta ExplosionEntity::Accept(DragInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta ExplosionEntity::Accept(EnviromentProjectileInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta ExplosionEntity::Accept(EntityDestroyInteractable&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta ExplosionEntity::Accept(PlayerInputInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

// Only designer settings are registered. The fuse left, the exploded flag and the pending contacts
// are runtime state and stay out.
void ExplosionEntity::Reflect(Engine::TypeBuilder<ExplosionEntity>& b) {
    b.Base<ThrowableEntity>()
        .Field("_explosionDelay", &ExplosionEntity::_explosionDelay)
        .Field("_explosionRadius", &ExplosionEntity::_explosionRadius)
        .Field("_explosionArgs", &ExplosionEntity::_explosionArgs)
        .Field("_VFXKey", &ExplosionEntity::_VFXKey)
        .Field("_explosionSound", &ExplosionEntity::_explosionSound)
        .Field("_hurtOwner", &ExplosionEntity::_hurtOwner)
        .Field("_spawnDebris", &ExplosionEntity::_spawnDebris)
        .Field("_debrisData", &ExplosionEntity::_debrisData)
        .Field("_debrisCount", &ExplosionEntity::_debrisCount);
}

} // namespace Core::Inventory::Items::Weapon
