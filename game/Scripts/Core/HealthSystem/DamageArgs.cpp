/*
 * Gives damage types their printable names and binds the designer-set damage record to its content
 * fields.
 */
#include "Scripts/Core/HealthSystem/DamageArgs.h"

#include "engine/scene/FieldTraits.h"

#include <string>

namespace Core::HealthSystem {

// Searches the same name table that EnumNames offers, so messages match the content's spelling; a
// value outside the table yields "?".
const char* DamageTypeName(DamageType type) {
    for (const auto& [name, value] : Engine::EnumNames<DamageType>::Values())
        if (value == type) return name;
    return "?";
}

// These strings are the content's keys, so renaming one stops existing data from matching.
void SerilizedDamageArgs::Reflect(Engine::TypeBuilder<SerilizedDamageArgs>& b) {
    b.Field("Damage", &SerilizedDamageArgs::Damage)
        .Field("BloodLossAmount", &SerilizedDamageArgs::BloodLossAmount)
        .Field("BloodLossTime", &SerilizedDamageArgs::BloodLossTime)
        .Field("KnockOut", &SerilizedDamageArgs::KnockOut)
        .Field("HitForce", &SerilizedDamageArgs::HitForce)
        .Field("Unpin", &SerilizedDamageArgs::Unpin)
        .Field("DismemberDamage", &SerilizedDamageArgs::DismemberDamage);
}

} // namespace Core::HealthSystem
