/*
 * Adds no fields of its own; the registration just chains to the MonoInteractProvider base.
 */
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartProxy.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

void CharacterPartProxy::Reflect(Engine::TypeBuilder<CharacterPartProxy>& b) { b.Base<MonoInteractProvider>(); }

} // namespace Core::Entity::InteractionLogic
