#pragma once
// Makes AI characters: a body through the object factory and its AI controller from the AI table.
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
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

class IAiCharacterFactory : public IAiAdapterFactory {
public:
    using Adapter = Entity::Characters::Adapters::AiCharacterAdapter;

    /// The controller of `key` at a world pose, bound to a new unrotated body at `position`; null
    /// (and an error log) when the key is unknown or no body of the right class comes back.
    virtual Adapter* CreateObject(const std::string& key, const Engine::Vector3& position,
                                  const Engine::Quaternion& rotation) = 0;
    Adapter* CreateObject(const std::string& key, const Engine::Vector3& position) {
        return CreateObject(key, position, Engine::Math::Identity());
    }
    Adapter* CreateObject(const std::string& key) { return CreateObject(key, Engine::Vector3(0)); }
};

class AiCharacterFactory final : public Engine::Di::Implements<IAiCharacterFactory, Engine::Di::IInitializable> {
public:
    AiCharacterFactory(std::shared_ptr<IObjectFactory> objectFactory,
                       std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                       std::shared_ptr<IAiFactoryData> aiFactoryData,
                       std::shared_ptr<Entity::Repository::IEntityRepository> repository);

    /// Takes the AI characters by id; the first of an id wins.
    void Initialize() override;

    using IAiCharacterFactory::CreateObject;
    /// Body, then the controller copied at the pose and injected, Init, binding, then the body is
    /// added to the registry's set of bodies.
    Adapter* CreateObject(const std::string& key, const Engine::Vector3& position,
                          const Engine::Quaternion& rotation) override;
    Entity::Characters::Adapters::IEntityAdapter* Create(const std::string& key) override { return CreateObject(key); }
    Entity::Characters::Adapters::IEntityAdapter* Create(const std::string& key, const Engine::Vector3& position,
                                                         const Engine::Quaternion& rotation) override {
        return CreateObject(key, position, rotation);
    }
    std::type_index AdapterType() const override { return typeid(Adapter); }

private:
    std::shared_ptr<IObjectFactory> _objectFactory;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
    std::shared_ptr<IAiFactoryData> _aiFactoryData;
    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    std::unordered_map<std::string, AiBindedCharacter> _characters;
};

} // namespace Core::Factory
