/*
 * Decides, for each kind of thing a bullet meets, whether the hit stops it, and deals damage or
 * surface effects on the way. A hit goes through HandleHit to the matching Accept, whose answer
 * comes back as isBlocking; the base OnHitTarget visits nothing, so a derived view has to walk the
 * hits and call HandleHit. The link supplies velocity, life time and positions. OnCollision only
 * asks the service for a release, and the service later calls Release.
 */
#include "Scripts/Core/Projectile/ProjectileEntity.h"

#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/EnviromentProjectileInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/VisiterUtils.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Core/Projectile/IProjectileService.h"
#include "Scripts/Core/Services/AudioService.h"
#include "engine/scene/FieldTraits.h"

#include <string>

namespace Core::Projectile {

using namespace Entity::InteractionLogic;

namespace {

/// Hits that overlap at the start of a sweep come with a zero point.
bool IsZeroPoint(const Engine::Vector3& p) { return Engine::Math::Magnitude(p) <= Engine::Math::EPSILON_NORMALIZE; }

} // namespace

InteractionResultMeta ProjectileEntity::Accept(GlobalCharacterDamageInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta ProjectileEntity::Accept(DragInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta ProjectileEntity::Accept(EntityDestroyInteractable&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta ProjectileEntity::Accept(PlayerInputInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

InteractionResultMeta ProjectileEntity::Accept(EntityDamagable& receiver, CallMeta& meta) {
    // Compared by uid, not through the handle, so the shooter is still recognised after its object
    // is gone.
    if (receiver.Uid() == _ownerUid) return StaticInteractionResultMeta::Default;
    // The service has already moved PrevPos to the end of the sweep, so an overlap is placed where
    // the bullet is now.
    if (IsZeroPoint(meta.Point) && _currentLink) meta.Point = _currentLink->Controller.PrevPos;
    // Held by value for this hit, so scaling it does not carry over to the next one.
    HealthSystem::DamageArgs args = DamageArgs.GetArgs(Owner());
    AffectDamage(args, meta);
    const Engine::Vector3 velocity = _currentLink ? _currentLink->Controller.Velocity : Engine::Vector3(0);
    receiver.DoDamageBullet(args, meta.Point, meta.Normal, velocity);
    return StaticInteractionResultMeta::InteractedBlocked;
}

void ProjectileEntity::AffectDamage(HealthSystem::DamageArgs& args, const CallMeta&) {
    if (DontAffectDistance || !_currentLink || _currentLink->InitialLifeTime <= 0) return;
    // Linear fall-off: 40 damage with 1.5 of 2 seconds left gives 40 * 0.75 = 30. The guard above
    // keeps a zero life time out of the division.
    args.Damage *= _currentLink->LifeTime / _currentLink->InitialLifeTime;
}

InteractionResultMeta ProjectileEntity::Accept(EnviromentProjectileInteraction& surface, CallMeta& meta) {
    // Unlike with a receiver, an overlap with a surface is placed at the bullet's start point.
    if (IsZeroPoint(meta.Point) && _currentLink) meta.Point = _currentLink->CreationData.Position;
    surface.OnHit(meta);
    const HealthSystem::DamageBehaviour behaviour =
        surface.BehaviourData ? surface.BehaviourData->GetBehaviour(HealthSystem::DamageType::Range)
                              : HealthSystem::DamageBehaviour{};
    std::shared_ptr<Engine::Audio::AudioClip> clip;
    Engine::Audio::SoundHandle handle;
    // The key holds the shooter's uid, so bullets of one shooter landing together compete for the
    // same sound slot, and those without a shooter share "ground0". A refused sound does not hold
    // back the effect below.
    if (AudioService() && behaviour.TryGetSound(clip) &&
        AudioService()->TryPlayQueueSound(clip, "ground" + std::to_string(_ownerUid), SURFACE_SOUND_COOLDOWN, handle)) {
        handle.SetPosition(meta.Point);
        handle.SetVolume(Volume);
        handle.SetSpatialBlend(1);
    }
    const std::string& effect = ImpactOverrideFX.empty() ? behaviour.ParticleKey : ImpactOverrideFX;
    if (VFXFactory() && !effect.empty()) VFXFactory()->CreateAndForget(effect, meta.Point, meta.Normal);
    // A surface that lets the bullet through has still had its sound and effect by now.
    return behaviour.BlockInteraction ? StaticInteractionResultMeta::InteractedBlocked
                                      : StaticInteractionResultMeta::InteractedPassed;
}

void ProjectileEntity::SetOwner(Entity::EntityContext* owner) {
    _owner = owner;
    _ownerUid = owner ? owner->Uid() : 0;
}

void ProjectileEntity::OnHitTarget(std::span<const Engine::Physics::RaycastHit>, int, Entity::EntityContext*,
                                   bool& isBlocking, Engine::Physics::RaycastHit&) {
    isBlocking = false;
}

void ProjectileEntity::Release() { ReturnToPool(); }

void ProjectileEntity::OnCollision(IProjectileService& service) {
    if (_currentLink) service.ReleaseProjectile(_currentLink);
}

void ProjectileEntity::HandleHit(const Engine::Physics::RaycastHit& hit, bool& isBlocking) {
    isBlocking = VisiterUtils::RayVisit(hit, *this).HitBlock;
}

void ProjectileEntity::ReturnToPool() {
    // Set before the return, so code run by the pool already sees it; without a pool only the flag
    // changes.
    IsReleased = true;
    if (_pool) _pool->Return(Engine::Handle<ProjectileEntity>(this));
}

void ProjectileEntity::Reflect(Engine::TypeBuilder<ProjectileEntity>& b) {
    b.Base<Entity::EntityContext>()
        .Field("BulletSphereSize", &ProjectileEntity::BulletSphereSize)
        .Field("BulletWeight", &ProjectileEntity::BulletWeight)
        .Field("Volume", &ProjectileEntity::Volume)
        .Field("DamageArgs", &ProjectileEntity::DamageArgs)
        .Field("ReleaseDelay", &ProjectileEntity::ReleaseDelay)
        .Field("DontAffectDistance", &ProjectileEntity::DontAffectDistance)
        .Field("ImpactOverrideFX", &ProjectileEntity::ImpactOverrideFX);
}

} // namespace Core::Projectile
