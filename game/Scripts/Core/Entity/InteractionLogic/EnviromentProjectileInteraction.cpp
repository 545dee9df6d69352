/*
 * Adds the surface's one serialized field, BehaviourData, to those of AbstractMonoInteraction, so
 * content can name the damage behaviour.
 */
#include "Scripts/Core/Entity/InteractionLogic/EnviromentProjectileInteraction.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

void EnviromentProjectileInteraction::Reflect(Engine::TypeBuilder<EnviromentProjectileInteraction>& b) {
    b.Base<AbstractMonoInteraction>().Field("BehaviourData", &EnviromentProjectileInteraction::BehaviourData);
}

} // namespace Core::Entity::InteractionLogic
