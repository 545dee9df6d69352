#include "Scripts/Core/Projectile/RevolverProjectile.h"

namespace Core::Projectile {

void RevolverProjectile::AffectDamage(HealthSystem::DamageArgs& args, const CallMeta& meta) {
    const std::shared_ptr<ProjectileLink>& link = CurrentLink();
    if (link && Engine::Math::Distance(link->CreationData.Position, meta.Point) > NotEffectiveDistance) args.Damage *= 2;
}

} // namespace Core::Projectile
