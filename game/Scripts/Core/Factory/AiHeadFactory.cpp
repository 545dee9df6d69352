/*
 * Builds an AI-driven head: the id table filled by Initialize gives the binding, the object
 * factory makes the head, and the shared helper attaches a copied controller. Head and controller
 * are created at the same position and rotation.
 */
#include "Scripts/Core/Factory/AiHeadFactory.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Factory/AiFactoryBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Factory {

using Entity::Head::HeadContext;

AiHeadFactory::AiHeadFactory(std::shared_ptr<IObjectFactory> objectFactory,
                             std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                             std::shared_ptr<IAiFactoryData> aiFactoryData,
                             std::shared_ptr<Entity::Repository::IEntityRepository> repository)
    : _objectFactory(std::move(objectFactory)), _resolver(std::move(resolver)),
      _aiFactoryData(std::move(aiFactoryData)), _repository(std::move(repository)) {}

void AiHeadFactory::Initialize() { Detail::LoadAiBindings(_aiFactoryData->Heads(), _heads); }

Entity::Characters::Adapters::IEntityAdapter*
AiHeadFactory::Create(const std::string& key, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    auto it = _heads.find(key);
    // Leaving here, before the object factory is called, means an unknown key creates no entity
    // that would need cleaning up.
    if (it == _heads.end()) {
        Engine::Log::Error("Ai factory dosen't contains " + key);
        return nullptr;
    }
    const AiBindedHead& entry = it->second;
    // A head's body takes the rotation too.
    Entity::EntityContext* made = _objectFactory->CreateObject(entry.CharacterId, position, rotation);
    // HeadContext is the class the made entity must have; anything else is logged and discarded by
    // the helper, and the caller gets null.
    return Detail::BindAiAdapter<HeadContext>(made, entry.AiAdapter.Get(), key, "HeadContext", position, rotation,
                                              *_resolver, *_repository);
}

} // namespace Core::Factory
