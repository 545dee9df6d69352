#pragma once
// The damage record a hit carries, its designer-set form and the kinds of damage.
#include "Scripts/Core/Entity/EntityContext.h"

#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <utility>
#include <vector>

namespace Core::HealthSystem {

enum class DamageType : int {
    /// Projectiles.
    Range = 0,
    Melee = 1,
    Explosion = 2,
    /// Collisions.
    Impact = 3,
    /// The per-limb share of a whole-body explosion.
    ExplosionFromBody = 4,
};

/// One hit, built fresh by the attacker for each receiver and passed by reference along the hit, so a
/// receiver's scaling is seen by every later step. An all-zero record without a source announces healing.
struct DamageArgs {
    DamageArgs() = default;
    DamageArgs(Entity::EntityContext* damageSource, float damage, float bloodLossAmount, float bloodLossTime,
               float knockOut, float hitForce, float unpin, float dismemberDamage)
        : DamageSource(damageSource), Damage(damage), BloodLossAmount(bloodLossAmount), BloodLossTime(bloodLossTime),
          KnockOut(knockOut), HitForce(hitForce), Unpin(unpin), DismemberDamage(dismemberDamage) {}

    /// The entity that caused the damage; empty when none did (or it is gone).
    Engine::Handle<Entity::EntityContext> DamageSource;
    /// Hit points taken.
    float Damage = 0;
    /// Blood units drained per second while the bleed lasts.
    float BloodLossAmount = 0;
    /// Seconds the bleed lasts.
    float BloodLossTime = 0;
    /// Strength of the ragdoll knock-out.
    float KnockOut = 0;
    /// Push given to the hit limb or body.
    float HitForce = 0;
    /// How much the hit limb's muscles let go.
    float Unpin = 0;
    /// Damage against a limb's dismember health.
    float DismemberDamage = 0;
};

/// The designer-set form of a damage record, without its source.
struct SerilizedDamageArgs {
    float Damage = 0;
    float BloodLossAmount = 0;
    float BloodLossTime = 0;
    float KnockOut = 0;
    float HitForce = 0;
    float Unpin = 0;
    float DismemberDamage = 0;

    /// A record with `source` and these seven values.
    DamageArgs GetArgs(Entity::EntityContext* source) const {
        return {source, Damage, BloodLossAmount, BloodLossTime, KnockOut, HitForce, Unpin, DismemberDamage};
    }

    static void Reflect(Engine::TypeBuilder<SerilizedDamageArgs>& b);
};

/// The name content writes for a damage type ("Range", "Melee", ...).
const char* DamageTypeName(DamageType type);

} // namespace Core::HealthSystem

template <>
struct Engine::EnumNames<Core::HealthSystem::DamageType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::HealthSystem::DamageType>> Values() {
        using T = Core::HealthSystem::DamageType;
        return {{"Range", T::Range},
                {"Melee", T::Melee},
                {"Explosion", T::Explosion},
                {"Impact", T::Impact},
                {"ExplosionFromBody", T::ExplosionFromBody}};
    }
};
