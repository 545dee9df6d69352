#include "Scripts/Core/Factory/AiHeadFactory.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Factory {

using Entity::Head::HeadContext;

AiHeadFactory::AiHeadFactory(std::shared_ptr<IObjectFactory> objectFactory,
                             std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                             std::shared_ptr<IAiFactoryData> aiFactoryData,
                             std::shared_ptr<Entity::Repository::IEntityRepository> repository)
    : _objectFactory(std::move(objectFactory)), _resolver(std::move(resolver)), _aiFactoryData(std::move(aiFactoryData)),
      _repository(std::move(repository)) {}

void AiHeadFactory::Initialize() {
    for (const auto& head : _aiFactoryData->Heads()) {
        if (_heads.contains(head.CharacterId)) {
            Engine::Log::Error("AI Factory already contains char with id " + head.CharacterId);
            continue;
        }
        _heads.emplace(head.CharacterId, head);
    }
}

Entity::Characters::Adapters::IEntityAdapter* AiHeadFactory::Create(const std::string& key,
                                                                    const Engine::Vector3& position,
                                                                    const Engine::Quaternion& rotation) {
    auto it = _heads.find(key);
    if (it == _heads.end()) {
        Engine::Log::Error("Ai factory dosen't contains " + key);
        return nullptr;
    }
    const AiBindedHead& entry = it->second;
    Entity::EntityContext* made = _objectFactory->CreateObject(entry.CharacterId, position, rotation);
    auto* head = dynamic_cast<HeadContext*>(made);
    Adapter* adapterTemplate = entry.AiAdapter.Get();
    if (!head || !adapterTemplate) {
        Engine::Log::Error(!head ? "Ai factory got no HeadContext for " + key
                                 : "Ai factory has no controller template for " + key);
        if (made) DiscardEntity(*made, *_repository);
        return nullptr;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(adapterTemplate->GetGameObject(), position, rotation);
    auto* adapter = copy->GetComponent<Adapter>();
    _resolver->Inject(*adapter);
    adapter->Init();
    adapter->SetEntityContext(head);
    _repository->AddGenericEntity<HeadContext>(head);
    return adapter;
}

} // namespace Core::Factory
