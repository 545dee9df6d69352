#pragma once
// Owns the player's one controller and gives it its bodies. The controller is made at the safe spawn
// point in the post-initialise phase and handed to the camera; each CreatePlayerContext replaces its
// body and announces the swap with two PlayerContextChangedMessages: {false, old body} before
// anything of the old body is removed, {true, new body} once the new one is registered and bound.
// A key the object factory does not know is refused before the old body is touched (an error names
// the key and the body kept). It also watches the touch button "Restart", which reloads the game
// from its first scene.
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/PlayerCharacterFactory.h"
#include "Scripts/Core/Services/SpawnPointProvider.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::InputSystem {

/// A change of the player's body: `Created` false for the body about to go, true for the body just bound.
struct PlayerContextChangedMessage {
    bool Created = false;
    Entity::Characters::CharacterContext* CharacterContext = nullptr;
};

class IPlayerSpawnService {
public:
    using Adapter = Entity::Characters::Adapters::PlayerCharacterAdapter;

    virtual ~IPlayerSpawnService() = default;
    /// The one controller of the player; null before the post-initialise phase.
    virtual Adapter* PlayerCharacterAdapter() const = 0;
    /// Replaces the player's body with a new one of object-factory key `contextId` (a character's PlayerId).
    virtual void CreatePlayerContext(const std::string& contextId) = 0;
    /// Gives up the player's body as a body swap does ({false} announced, removed), without a new one.
    virtual void RemovePlayerContext() = 0;
};

class PlayerSpawnService final
    : public Engine::Di::Implements<IPlayerSpawnService, Engine::Di::IPostInitializable, Engine::Di::ITickable> {
public:
    /// The touch button that restarts the game.
    static constexpr const char* RESTART = "Restart";

    PlayerSpawnService(std::shared_ptr<Factory::IPlayerCharacterFactory> characterFactory,
                       std::shared_ptr<CameraSystem::ICameraService> cameraService,
                       std::shared_ptr<Factory::IObjectFactory> objectFactory,
                       std::shared_ptr<Entity::Repository::IEntityRepository> entityRepository,
                       std::shared_ptr<Services::ISpawnPointProvider> spawnPointProvider,
                       std::shared_ptr<Engine::Msg::IPublisher<PlayerContextChangedMessage>> publisher);

    Adapter* PlayerCharacterAdapter() const override { return _playerCharacterAdapter.Get(); }
    /// Makes the controller at the safe spawn point, puts the camera holder there and hands the controller to the camera.
    void PostInitialize() override;
    void CreatePlayerContext(const std::string& contextId) override;
    void RemovePlayerContext() override;
    /// When "Restart" was pressed this frame (asked of the touch controls directly), loads the
    /// scene of build index 0.
    void Tick() override;

private:
    /// Gives up the current body: third person, to the spawn point when it is dead, {false} announced, removed.
    void RemoveOldBody(Entity::Characters::CharacterContext& oldBody, Engine::Transform* point);
    void MoveAdapterTo(Engine::Transform* point);

    std::shared_ptr<Factory::IPlayerCharacterFactory> _characterFactory;
    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    std::shared_ptr<Factory::IObjectFactory> _objectFactory;
    std::shared_ptr<Entity::Repository::IEntityRepository> _entityRepository;
    std::shared_ptr<Services::ISpawnPointProvider> _spawnPointProvider;
    std::shared_ptr<Engine::Msg::IPublisher<PlayerContextChangedMessage>> _publisher;
    Engine::Handle<Adapter> _playerCharacterAdapter;
};

} // namespace Core::InputSystem
