/*
 * Asks the factory for the object, then schedules the removal of the point itself.
 */
#include "Scripts/Common/SpawnPoint/ObjectSpawnPoint.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Common::SpawnPoint {

void ObjectSpawnPoint::Create(Core::Factory::IAdapterStrategyFactory& factory) {
    // The factory receives the address of a member that dies with the point, at most a second
    // later, so the pointer must not be kept.
    factory.CreateObject(&_objectData, GetTransform().Position(), GetTransform().Rotation());
    Engine::SceneManager::Destroy(&GetGameObject(), Engine::Random::Range(MIN_DESTROY_DELAY, MAX_DESTROY_DELAY));
}

void ObjectSpawnPoint::Reflect(Engine::TypeBuilder<ObjectSpawnPoint>& b) {
    b.Field("_objectData", &ObjectSpawnPoint::_objectData);
}

} // namespace Common::SpawnPoint
