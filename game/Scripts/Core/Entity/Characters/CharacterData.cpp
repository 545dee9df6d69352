/*
 * Registers the designer values of bodies and controllers with the reflection builder, pairing
 * each member with the name it is known by.
 */
#include "Scripts/Core/Entity/Characters/CharacterData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Characters {

// The names are plain strings, so renaming a member does not rename its field, and changing a
// string breaks the match with data stored under the old one. A new member needs its own entry
// here to be visible to reflection.
void CharacterData::Reflect(Engine::TypeBuilder<CharacterData>& b) {
    b.Field("FootSteps", &CharacterData::FootSteps)
        .Field("DeathSound", &CharacterData::DeathSound)
        .Field("HurtSound", &CharacterData::HurtSound)
        .Field("GroundSphereOffset", &CharacterData::GroundSphereOffset)
        .Field("GroundSphereRadius", &CharacterData::GroundSphereRadius)
        .Field("GroundLayers", &CharacterData::GroundLayers)
        .Field("ColliderCenter", &CharacterData::ColliderCenter)
        .Field("ColliderRadius", &CharacterData::ColliderRadius)
        .Field("AgentRadius", &CharacterData::AgentRadius)
        .Field("ColliderHeight", &CharacterData::ColliderHeight)
        .Field("MoveSpeed", &CharacterData::MoveSpeed)
        .Field("SprintSpeed", &CharacterData::SprintSpeed)
        .Field("SpeedChangeRate", &CharacterData::SpeedChangeRate)
        .Field("RotationSmoothTime", &CharacterData::RotationSmoothTime);
}

void AdapterData::Reflect(Engine::TypeBuilder<AdapterData>& b) {
    b.Field("SolverIteration", &AdapterData::SolverIteration);
}

} // namespace Core::Entity::Characters
