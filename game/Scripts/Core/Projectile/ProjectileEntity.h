#pragma once
// The view of a bullet: a pooled entity that the projectile service flies and that visits what it
// hits. It damages receivers, reacts to surfaces and passes through its shooter; its answer decides
// whether the bullet stops.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/IOwnedEntity.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Projectile/ProjectileLink.h"

#include "engine/physics/RaycastHit.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Core::Projectile {

class ProjectileEntity;
class IProjectileService;

/// The pool a projectile goes back to.
using ProjectilePool = Engine::Pool::IObjectPool<Engine::Handle<ProjectileEntity>>;

class ProjectileEntity : public Entity::EntityContext,
                         public Entity::InteractionLogic::IInteractorVisiter,
                         public Entity::IOwnedEntity {
public:
    using CallMeta = Entity::InteractionLogic::InteractionCallMeta;
    using ResultMeta = Entity::InteractionLogic::InteractionResultMeta;

    /// Sweep radius used when BulletSphereSize is 0 or less.
    static constexpr float DEFAULT_SPHERE_SIZE = 0.05f;
    /// Seconds one surface sound is refused again for the same shooter.
    static constexpr float SURFACE_SOUND_COOLDOWN = 0.1f;

    ResultMeta Accept(Entity::InteractionLogic::GlobalCharacterDamageInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::DragInteraction&, CallMeta&) override;
    /// Plays the surface's sound and particle; stops when the surface's Range behaviour blocks.
    ResultMeta Accept(Entity::InteractionLogic::EnviromentProjectileInteraction& surface, CallMeta& meta) override;
    /// Damages the receiver and stops, unless it belongs to the shooter.
    ResultMeta Accept(Entity::InteractionLogic::EntityDamagable& receiver, CallMeta& meta) override;
    ResultMeta Accept(Entity::InteractionLogic::EntityDestroyInteractable&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::PlayerInputInteraction&, CallMeta&) override;

    /// The shooter; null when there is none or it is gone.
    Entity::EntityContext* Owner() const override { return _owner.Get(); }
    /// Takes the shooter and keeps its uid, so the bullet still knows it after the shooter is gone.
    void SetOwner(Entity::EntityContext* owner) override;
    /// The shooter's uid; 0 without a shooter.
    std::uint32_t OwnerUid() const { return _ownerUid; }

    /// Visits the sorted hits of one sweep; `isBlocking` tells whether the bullet stopped and `hit`
    /// is the last hit visited. The base visits none.
    virtual void OnHitTarget(std::span<const Engine::Physics::RaycastHit> targets, int hitCount,
                             Entity::EntityContext* source, bool& isBlocking, Engine::Physics::RaycastHit& hit);
    /// Gives the view back to its pool once the service lets the bullet go. The base does it at once.
    virtual void Release();
    /// Called by the factory each time it hands the projectile out, after placing it.
    virtual void OnRent() {}
    /// The bullet stopped: asks `service` to release it.
    virtual void OnCollision(IProjectileService& service);
    /// Visits one hit; `isBlocking` is the answer's HitBlock.
    virtual void HandleHit(const Engine::Physics::RaycastHit& hit, bool& isBlocking);
    /// Scales the damage of one hit; the base by the share of the life time still left.
    virtual void AffectDamage(HealthSystem::DamageArgs& args, const CallMeta& meta);

    /// The pool it returns to; null until the factory rents it out. Valid while the factory lives.
    ProjectilePool* Pool() const { return _pool; }
    void SetPool(ProjectilePool* pool) { _pool = pool; }
    /// The bullet the service flies with this view; null before the first one.
    const std::shared_ptr<ProjectileLink>& CurrentLink() const { return _currentLink; }
    void SetLink(std::shared_ptr<ProjectileLink> link) { _currentLink = std::move(link); }

    /// Sweep radius; 0 or less means DEFAULT_SPHERE_SIZE.
    float BulletSphereSize = 0;
    /// Factor on gravity.
    float BulletWeight = 0;
    /// Volume of surface hit sounds.
    float Volume = 1;
    HealthSystem::SerilizedDamageArgs DamageArgs;
    /// Seconds the view lingers after release.
    float ReleaseDelay = 0;
    /// No damage fall-off over the life time.
    bool DontAffectDistance = false;
    /// Set when the view went back to its pool.
    bool IsReleased = false;
    /// Effect used instead of the surface's particle; empty for the surface's.
    std::string ImpactOverrideFX;

    static void Reflect(Engine::TypeBuilder<ProjectileEntity>& b);

protected:
    /// Gives the view back to its pool now.
    void ReturnToPool();

private:
    std::shared_ptr<ProjectileLink> _currentLink;
    ProjectilePool* _pool = nullptr;
    Engine::Handle<Entity::EntityContext> _owner;
    std::uint32_t _ownerUid = 0;
};

} // namespace Core::Projectile
