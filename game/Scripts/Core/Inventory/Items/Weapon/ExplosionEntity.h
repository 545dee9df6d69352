#pragma once
// A thrown explosive that blows up once: a fused grenade here, and the base of the glowing grenade,
// the remote charge and the laser mine.
//
// The blast (ExplosionVFX, then Explosion): the effect and the sound at the explosive's position, an
// overlap query over the radius with the explosive as visitor (every receiver takes the same damage
// record, no fall-off, pushed along the unit direction from the centre to its point), optional debris,
// the entity dropped from the registry at once and its object destroyed one frame later. Every path is
// idempotent through the exploded flag, so a chain that comes back to an explosive going off, or a
// second trigger in the same frame, does nothing.
//
// Contacts are only noted in the contact callback; a blast they trigger runs at the end of the physics
// step, outside the physics engine's callbacks. A blast that reaches another explosive's receiver sets
// it off within the same call (the overlap query keeps its buffers per call, so nested blasts do not
// disturb the walk of the outer one).
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponData.h"

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Collision;
}

namespace Core::Projectile {
class IProjectileService;
}

namespace Core::Services {
class IOverlapInteractionService;
}

namespace Core::Entity::Repository {
class IEntityRepository;
}

namespace Core::Inventory::Items::Weapon {

class ExplosionEntity : public ThrowableEntity, public Entity::InteractionLogic::IInteractorVisiter {
public:
    using CallMeta = Entity::InteractionLogic::InteractionCallMeta;
    using ResultMeta = Entity::InteractionLogic::InteractionResultMeta;

    /// Seconds a debris projectile flies.
    static constexpr float DEBRIS_LIFE_TIME = 3;
    /// Length of the ray that tells whether a debris direction meets the environment.
    static constexpr float DEBRIS_PROBE_LENGTH = 1;

    /// The source the blast names: the explosive itself when it hurts its owner, else the owner.
    Entity::EntityContext* SelfOwner();
    /// The uid the blast skips: 0 when it hurts its owner, else the owner's (0 without one).
    std::uint32_t SelfUid() const;
    bool SpawnDebris() const { return _spawnDebris; }
    /// Whether the blast has gone off.
    bool IsExploded() const { return _isExploded; }
    /// The fuse left, seconds.
    float CurrentDelay() const { return _currentDelay; }

    /// A whole body: its mass damage; the query stops there for that body.
    ResultMeta Accept(Entity::InteractionLogic::GlobalCharacterDamageInteraction& damage, CallMeta& meta) override;
    ResultMeta Accept(Entity::InteractionLogic::DragInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EnviromentProjectileInteraction&, CallMeta&) override;
    /// A receiver: blast damage and push; limbs are answered so that every limb of a body is reached.
    ResultMeta Accept(Entity::InteractionLogic::EntityDamagable& damagable, CallMeta& meta) override;
    ResultMeta Accept(Entity::InteractionLogic::EntityDestroyInteractable&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::PlayerInputInteraction&, CallMeta&) override;

    /// The blast with its effect and sound; nothing once exploded.
    virtual void ExplosionVFX();

    /// Takes the base services, the projectile service, the overlap query and the registry.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Update() override;
    /// Notes the contact; OnContact decides after the physics step.
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<ExplosionEntity>& b);

protected:
    /// Lights the fuse.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;
    /// The contact handler, run at the end of the physics step of the contact with the layer of the
    /// object touched: an organic layer sets the explosive off.
    virtual void OnContact(int touchedLayer);
    /// Each frame while not exploded: burns the fuse by the frame's game time; at 0 the blast.
    virtual void OnUpdate();
    /// The blast without effect and sound (the query, the debris, the removal); nothing once exploded.
    virtual void Explosion();
    /// `_debrisCount` projectiles from `pos` along random directions, reversed where the environment
    /// lies within DEBRIS_PROBE_LENGTH.
    virtual void SpawnDebrisProjectiles(const Engine::Vector3& pos);
    /// Called after each receiver the blast damaged; nothing here.
    virtual void OnAccept(Entity::InteractionLogic::EntityDamagable& damage, const Engine::Vector3& metaPoint) {}

    /// The unit direction from the explosive's main transform to `point` (zero when they coincide).
    Engine::Vector3 DirectionTo(const Engine::Vector3& point) const;

    float _explosionDelay = 0;
    float _explosionRadius = 0;
    HealthSystem::SerilizedDamageArgs _explosionArgs;
    std::string _VFXKey;
    std::shared_ptr<Engine::Audio::AudioClip> _explosionSound;
    bool _hurtOwner = false;
    bool _spawnDebris = false;
    ProjectileWeaponData _debrisData;
    int _debrisCount = 0;
    std::shared_ptr<Projectile::IProjectileService> _projectileService;
    std::shared_ptr<Services::IOverlapInteractionService> _overlapInteractionService;
    float _currentDelay = 0;
    bool _isExploded = false;

private:
    Engine::Async::Task<void> ContactAfterStep();
    Engine::Async::Task<void> DestroyNextFrame();

    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    /// Layers of the contacts noted during the physics step, handled at its end.
    std::vector<int> _pendingContacts;
};

} // namespace Core::Inventory::Items::Weapon
