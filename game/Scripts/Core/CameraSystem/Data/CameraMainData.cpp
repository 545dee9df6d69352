/*
 * Registers the three private template handles with the type builder, under string names that
 * leave out the members' leading underscore.
 */
#include "Scripts/Core/CameraSystem/Data/CameraMainData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::CameraSystem::Data {

void CameraMainData::Reflect(Engine::TypeBuilder<CameraMainData>& b) {
    b.Field("ThirdPersonPrefab", &CameraMainData::_thirdPersonPrefab)
        .Field("FirstPersonPrefab", &CameraMainData::_firstPersonPrefab)
        .Field("Brain", &CameraMainData::_brain);
}

} // namespace Core::CameraSystem::Data
