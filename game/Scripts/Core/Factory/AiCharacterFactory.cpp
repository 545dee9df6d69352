/*
 * Builds an AI-driven character in two stages: the object factory makes the body, then the shared
 * binding helper copies a controller template and ties it to that body. Initialize fills the id
 * table that CreateObject searches, so until it has run every key is reported as unknown.
 */
#include "Scripts/Core/Factory/AiCharacterFactory.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Factory/AiFactoryBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Factory {

using Entity::Characters::CharacterContext;

AiCharacterFactory::AiCharacterFactory(std::shared_ptr<IObjectFactory> objectFactory,
                                       std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                                       std::shared_ptr<IAiFactoryData> aiFactoryData,
                                       std::shared_ptr<Entity::Repository::IEntityRepository> repository)
    : _objectFactory(std::move(objectFactory)), _resolver(std::move(resolver)),
      _aiFactoryData(std::move(aiFactoryData)), _repository(std::move(repository)) {}

// The table receives copies of the bindings, so later changes to the asset's list do not reach it.
void AiCharacterFactory::Initialize() { Detail::LoadAiBindings(_aiFactoryData->Characters(), _characters); }

AiCharacterFactory::Adapter* AiCharacterFactory::CreateObject(const std::string& key, const Engine::Vector3& position,
                                                              const Engine::Quaternion& rotation) {
    auto it = _characters.find(key);
    if (it == _characters.end()) {
        Engine::Log::Error("Ai factory dosen't contains " + key);
        return nullptr;
    }
    const AiBindedCharacter& entry = it->second;
    // The body is made unrotated; the controller takes the rotation.
    Entity::EntityContext* made = _objectFactory->CreateObject(entry.CharacterId, position);
    // A null body is passed on unchecked because the helper's cast fails on null, which logs and
    // returns null. A missing controller template also shows up only here, after the body exists,
    // so the helper discards that body.
    return Detail::BindAiAdapter<CharacterContext>(made, entry.AiAdapter.Get(), key, "CharacterContext body", position,
                                                   rotation, *_resolver, *_repository);
}

} // namespace Core::Factory
