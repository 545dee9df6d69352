/*
 * Lists the fields of the AI table and its two row types for the engine's reflection, under string
 * names that do not follow a renamed C++ member by themselves.
 */
#include "Scripts/Core/Factory/AiFactoryData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Factory {

void AiBindedCharacter::Reflect(Engine::TypeBuilder<AiBindedCharacter>& b) {
    b.Field("AiAdapter", &AiBindedCharacter::AiAdapter).Field("CharacterId", &AiBindedCharacter::CharacterId);
}

void AiBindedHead::Reflect(Engine::TypeBuilder<AiBindedHead>& b) {
    b.Field("AiAdapter", &AiBindedHead::AiAdapter).Field("CharacterId", &AiBindedHead::CharacterId);
}

void AiFactoryData::Reflect(Engine::TypeBuilder<AiFactoryData>& b) {
    // Being a static member, Reflect can name these private lists.
    b.Field("_characters", &AiFactoryData::_characters).Field("_heads", &AiFactoryData::_heads);
}

} // namespace Core::Factory
