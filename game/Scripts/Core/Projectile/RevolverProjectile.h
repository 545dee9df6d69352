#pragma once
// A revolver bullet: no fall-off over its life, double damage beyond NotEffectiveDistance from the muzzle.
#include "Scripts/Core/Projectile/SimpleProjectile.h"

namespace Core::Projectile {

class RevolverProjectile : public SimpleProjectile {
public:
    void AffectDamage(HealthSystem::DamageArgs& args, const CallMeta& meta) override;

    /// Distance from the muzzle beyond which the damage doubles.
    float NotEffectiveDistance = 5;

    static void Reflect(Engine::TypeBuilder<RevolverProjectile>& b);
};

} // namespace Core::Projectile
