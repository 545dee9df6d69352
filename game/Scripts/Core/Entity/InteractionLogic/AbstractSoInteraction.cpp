/*
 * Registers the asset's uid, which stays 0 until content or SetUid gives one.
 */
#include "Scripts/Core/Entity/InteractionLogic/AbstractSoInteraction.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

void AbstractSoInteraction::Reflect(Engine::TypeBuilder<AbstractSoInteraction>& b) {
    b.Field("Uid", &AbstractSoInteraction::_uid);
}

} // namespace Core::Entity::InteractionLogic
