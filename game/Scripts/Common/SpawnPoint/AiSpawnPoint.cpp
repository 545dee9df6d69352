/*
 * Builds the spawn record in Awake and hands it to the factory in Create, so Awake must have run
 * first.
 */
#include "Scripts/Common/SpawnPoint/AiSpawnPoint.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Common::SpawnPoint {

void AiSpawnPoint::Awake() { ObjectData = Db::CharacterObjectData(AiAdapterId, AiType); }

void AiSpawnPoint::Create(Core::Factory::IAdapterStrategyFactory& factory) {
    // Tested at the moment of the call; an active point under an inactive parent is skipped too.
    if (!GetGameObject().ActiveInHierarchy()) return;
    factory.CreateAiAdapter(ObjectData, GetTransform().Position(), GetTransform().Rotation());
}

void AiSpawnPoint::Reflect(Engine::TypeBuilder<AiSpawnPoint>& b) {
    b.Field("AiAdapterId", &AiSpawnPoint::AiAdapterId).Field("AiType", &AiSpawnPoint::AiType);
}

} // namespace Common::SpawnPoint
