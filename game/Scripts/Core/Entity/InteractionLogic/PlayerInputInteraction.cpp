/*
 * Exposes the hold time and the use distance to reflection, so content can set both for each
 * object beside the base's fields.
 */
#include "Scripts/Core/Entity/InteractionLogic/PlayerInputInteraction.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

void PlayerInputInteraction::Reflect(Engine::TypeBuilder<PlayerInputInteraction>& b) {
    b.Base<AbstractMonoInteraction>()
        .Field("TimeToUse", &PlayerInputInteraction::TimeToUse)
        .Field("InteractDistance", &PlayerInputInteraction::InteractDistance);
}

} // namespace Core::Entity::InteractionLogic
