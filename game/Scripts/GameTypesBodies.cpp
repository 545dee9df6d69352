/*
 * Registers one scene component and two data assets for character bodies, each under its
 * unqualified class name.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/CharacterData.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/Reflection.h"

namespace Game::Detail {

void RegisterBodyTypes() {
    Engine::TypeRegistry::RegisterComponent<Core::Entity::Characters::Adapters::AimController>("AimController");
    Engine::Di::RegisterAssetType<Core::Entity::Characters::CharacterData>("CharacterData");
    // No include is named after AdapterData, so search for the class itself.
    Engine::Di::RegisterAssetType<Core::Entity::Characters::AdapterData>("AdapterData");
}

} // namespace Game::Detail
