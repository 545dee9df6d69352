#include "Scripts/Core/Factory/AiCharacterFactory.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Factory {

using Entity::Characters::CharacterContext;

AiCharacterFactory::AiCharacterFactory(std::shared_ptr<IObjectFactory> objectFactory,
                                       std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                                       std::shared_ptr<IAiFactoryData> aiFactoryData,
                                       std::shared_ptr<Entity::Repository::IEntityRepository> repository)
    : _objectFactory(std::move(objectFactory)), _resolver(std::move(resolver)), _aiFactoryData(std::move(aiFactoryData)),
      _repository(std::move(repository)) {}

void AiCharacterFactory::Initialize() {
    for (const auto& character : _aiFactoryData->Characters()) {
        if (_characters.contains(character.CharacterId)) {
            Engine::Log::Error("AI Factory already contains char with id " + character.CharacterId);
            continue;
        }
        _characters.emplace(character.CharacterId, character);
    }
}

AiCharacterFactory::Adapter* AiCharacterFactory::CreateObject(const std::string& key, const Engine::Vector3& position,
                                                              const Engine::Quaternion& rotation) {
    auto it = _characters.find(key);
    if (it == _characters.end()) {
        Engine::Log::Error("Ai factory dosen't contains " + key);
        return nullptr;
    }
    const AiBindedCharacter& entry = it->second;
    Entity::EntityContext* made = _objectFactory->CreateObject(entry.CharacterId, position);
    auto* body = dynamic_cast<CharacterContext*>(made);
    Adapter* adapterTemplate = entry.AiAdapter.Get();
    if (!body || !adapterTemplate) {
        Engine::Log::Error(!body ? "Ai factory got no CharacterContext body for " + key
                                 : "Ai factory has no controller template for " + key);
        if (made) DiscardEntity(*made, *_repository);
        return nullptr;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(adapterTemplate->GetGameObject(), position, rotation);
    auto* adapter = copy->GetComponent<Adapter>();
    _resolver->Inject(*adapter);
    adapter->Init();
    adapter->SetEntityContext(body);
    _repository->AddGenericEntity<CharacterContext>(body);
    return adapter;
}

} // namespace Core::Factory
