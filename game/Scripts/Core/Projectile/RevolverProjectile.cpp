/*
 * Doubles the damage of hits far enough from the point where the bullet was created.
 */
#include "Scripts/Core/Projectile/RevolverProjectile.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Projectile {

void RevolverProjectile::AffectDamage(HealthSystem::DamageArgs& args, const CallMeta& meta) {
    const std::shared_ptr<ProjectileLink>& link = CurrentLink();
    // The comparison is strict: at the default 5, a hit at exactly 5 keeps its damage. Without a
    // link nothing changes.
    if (link && Engine::Math::Distance(link->CreationData.Position, meta.Point) > NotEffectiveDistance)
        args.Damage *= 2;
}

void RevolverProjectile::Reflect(Engine::TypeBuilder<RevolverProjectile>& b) {
    b.Base<SimpleProjectile>().Field("NotEffectiveDistance", &RevolverProjectile::NotEffectiveDistance);
}

} // namespace Core::Projectile
