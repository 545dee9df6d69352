/*
 * Registers the fields of a muscle and its multipliers with the reflection system under fixed
 * names.
 */
#include "engine/ragdoll/Muscle.h"

#include "engine/scene/FieldTraits.h"

namespace Engine::Ragdoll {

void MuscleProps::Reflect(TypeBuilder<MuscleProps>& b) {
    b.Field("PinWeight", &MuscleProps::PinWeight);
    b.Field("MuscleWeight", &MuscleProps::MuscleWeight);
    b.Field("MassMultiplier", &MuscleProps::MassMultiplier);
}

// Parent is stored as a plain index, so it stays right only while the ragdoll's muscle order is
// unchanged.
void Muscle::Reflect(TypeBuilder<Muscle>& b) {
    b.Field("Name", &Muscle::Name);
    b.Field("Target", &Muscle::Target);
    b.Field("Body", &Muscle::Body);
    b.Field("Joint", &Muscle::Joint);
    b.Field("Group", &Muscle::Group);
    b.Field("Props", &Muscle::Props);
    b.Field("Parent", &Muscle::Parent);
}

} // namespace Engine::Ragdoll
