// The AI's scene components, item assets and the object types its blackboards hold.
#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemContextedData.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/TongueAiItemData.h"
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"
#include "Scripts/Core/Entity/Ai/Sensor/ColliderSensor.h"
#include "Scripts/Core/Entity/Ai/Sensor/InventorySensor.h"
#include "Scripts/Core/Entity/Ai/Sensor/RepositorySensor.h"
#include "Scripts/Core/Entity/Ai/TargetFinder/ByDistanceTargetAiSelector.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/GameTypes.h"

#include "engine/audio/AudioClipField.h"
#include "engine/bt/Blackboard.h"
#include "engine/di/AssetRegistration.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

// Fills three registries: object types go to the behaviour-tree blackboard, scene classes to
// TypeRegistry as components, and data classes to the dependency-injection layer as assets. The
// call used for a class fixes the kind it is known as, so a new class must go through the one that
// fits.
void RegisterAiTypes() {
    using namespace Core::Entity::Ai;
    // The template argument is the exact stored type, ownership included: a blackboard value of
    // this type shares ownership and keeps its target alive. The string leaves the wrapper out, so
    // std::shared_ptr<IAiTarget> is known simply as IAiTarget.
    Engine::Bt::RegisterVariableType<std::shared_ptr<IAiTarget>>("IAiTarget");
    // Stored as a raw pointer, which owns nothing; the rig provider has to outlive any use made of
    // the variable.
    Engine::Bt::RegisterVariableType<Core::AnimationRigging::IRigProvider*>("IRigProvider");
    Engine::Bt::RegisterVariableType<Engine::Handle<Core::Entity::EntityContext>>("EntityContext");
    Engine::Bt::RegisterVariableType<std::shared_ptr<AiItem::IAiItem>>("IAiItem");
    // The list is a variable type of its own, separate from the single IAiItem above.
    Engine::Bt::RegisterVariableType<AiItem::AiItemList>("AiItemList");

    Engine::TypeRegistry::RegisterComponent<TargetFinder::ByDistanceTargetAiSelector>("ByDistanceTargetAiSelector");
    Engine::Di::RegisterAssetType<AiItem::Data::ProjectileWeaponAiItemContextedData>(
        "ProjectileWeaponAiItemContextedData");
    Engine::Di::RegisterAssetType<AiItem::Data::ThrowableWeaponAiItemContextedData>(
        "ThrowableWeaponAiItemContextedData");
    Engine::Di::RegisterAssetType<AiItem::Data::TongueAiItemData>("TongueAiItemData");
    Engine::Di::RegisterAssetType<AiItem::Data::SpawnAiItemContextData>("SpawnAiItemContextData");
    // The sensors are scene components, unlike the item data before them, so they go through
    // TypeRegistry again.
    Engine::TypeRegistry::RegisterComponent<Sensor::OverlapDetection>("OverlapDetection");
    Engine::TypeRegistry::RegisterComponent<Sensor::BlackboardAiTargetObserver>("BlackboardAiTargetObserver");
    Engine::TypeRegistry::RegisterComponent<Sensor::CharacterAiAdapterRepSensor>("CharacterAiAdapterRepSensor");
    Engine::TypeRegistry::RegisterComponent<Sensor::BlackboardAiInventorySensor>("BlackboardAiInventorySensor");
}

} // namespace Game::Detail
