#pragma once
// Makes the player's controller, bound to the main camera and the player's input record.
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/PlayerFactoryData.h"
#include "Scripts/Core/InputSystem/PlayerInputProvider.h"

#include "engine/core/Math.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Core::Factory {

class IPlayerCharacterFactory {
public:
    using Adapter = Entity::Characters::Adapters::PlayerCharacterAdapter;

    virtual ~IPlayerCharacterFactory() = default;
    /// A controller bound to a new body of `key` at a world pose, not initialised; null (and an error
    /// log) when the key is unknown or no body of the right class comes back.
    virtual Adapter* CreateObject(const std::string& key, const Engine::Vector3& position,
                                  const Engine::Quaternion& rotation) = 0;
    Adapter* CreateObject(const std::string& key, const Engine::Vector3& position) {
        return CreateObject(key, position, Engine::Math::Identity());
    }
    Adapter* CreateObject(const std::string& key) { return CreateObject(key, Engine::Vector3(0)); }
    /// The player's controller at the spawn pose, bound to the camera and the input, initialised, without a body.
    virtual Adapter* CreatePlayerAdapterOnly(const Engine::Vector3& position,
                                             const Engine::Quaternion& spawnPointRotation) = 0;
};

class PlayerCharacterFactory final
    : public Engine::Di::Implements<IPlayerCharacterFactory, Engine::Di::IInitializable> {
public:
    PlayerCharacterFactory(std::shared_ptr<IObjectFactory> objectFactory,
                           std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                           std::shared_ptr<IPlayerFactoryData> playerFactoryData,
                           std::shared_ptr<IFactoryData> factoryData,
                           std::shared_ptr<Entity::Repository::IEntityRepository> repository,
                           std::shared_ptr<CameraSystem::ICameraService> cameraService,
                           std::shared_ptr<InputSystem::IPlayerInputProvider> inputProvider);

    /// Takes the Character entries of the factory table by key.
    void Initialize() override;

    using IPlayerCharacterFactory::CreateObject;
    Adapter* CreateObject(const std::string& key, const Engine::Vector3& position,
                          const Engine::Quaternion& rotation) override;
    Adapter* CreatePlayerAdapterOnly(const Engine::Vector3& position,
                                     const Engine::Quaternion& spawnPointRotation) override;

private:
    /// Copies the controller template (at `position`/`rotation` when given, else at its own pose) and injects it.
    Adapter* CopyAdapter(const Engine::Vector3* position, const Engine::Quaternion* rotation);
    void BindCameraAndInput(Adapter& adapter);

    std::shared_ptr<IObjectFactory> _objectFactory;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
    std::shared_ptr<IPlayerFactoryData> _playerFactoryData;
    std::shared_ptr<IFactoryData> _factoryData;
    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    std::shared_ptr<InputSystem::IPlayerInputProvider> _inputProvider;
    std::unordered_map<std::string, Engine::Handle<Entity::EntityContext>> _characters;
};

} // namespace Core::Factory
