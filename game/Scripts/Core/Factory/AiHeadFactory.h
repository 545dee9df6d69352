#pragma once
// Makes AI heads: a head through the object factory and its AI controller from the AI table.
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AiFactoryData.h"
#include "Scripts/Core/Factory/IAiAdapterFactory.h"
#include "Scripts/Core/Factory/ObjectFactory.h"

#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Core::Factory {

class IAiHeadFactory : public IAiAdapterFactory {};

class AiHeadFactory final : public Engine::Di::Implements<IAiHeadFactory, Engine::Di::IInitializable> {
public:
    using Adapter = Entity::Head::AiHeadAdapter;

    AiHeadFactory(std::shared_ptr<IObjectFactory> objectFactory, std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                  std::shared_ptr<IAiFactoryData> aiFactoryData,
                  std::shared_ptr<Entity::Repository::IEntityRepository> repository);

    /// Takes the AI heads by id; the first of an id wins.
    void Initialize() override;

    /// Makes nothing: a head is only made at a pose.
    Entity::Characters::Adapters::IEntityAdapter* Create(const std::string& key) override { return nullptr; }
    /// Head at the pose, then the controller copied at the pose and injected, Init, binding, then the
    /// head is added to the registry's set of heads. Null (and an error log) when the key is unknown
    /// or no head comes back.
    Entity::Characters::Adapters::IEntityAdapter* Create(const std::string& key, const Engine::Vector3& position,
                                                         const Engine::Quaternion& rotation) override;
    std::type_index AdapterType() const override { return typeid(Adapter); }

private:
    std::shared_ptr<IObjectFactory> _objectFactory;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
    std::shared_ptr<IAiFactoryData> _aiFactoryData;
    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    std::unordered_map<std::string, AiBindedHead> _heads;
};

} // namespace Core::Factory
