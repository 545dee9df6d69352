/*
 * Registers a living entity's faction and two camera settings for reflection, on top of what
 * EntityContext registers.
 */
#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity {

void LifeEntity::Reflect(Engine::TypeBuilder<LifeEntity>& b) {
    b.Base<EntityContext>()
        .Field("Faction", &LifeEntity::Faction)
        .Field("CameraTargetRoot", &LifeEntity::_cameraTargetRoot)
        .Field("AdditionalCameraDistance", &LifeEntity::_additionalCameraDistance);
}

} // namespace Core::Entity
