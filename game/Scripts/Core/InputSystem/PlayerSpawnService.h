#pragma once
// Owns the player's controller and watches the "Restart" touch button, which reloads the game from
// its first scene. Creating the controller and its bodies arrives with the player controller.
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

namespace Core::InputSystem {

class IPlayerSpawnService {
public:
    virtual ~IPlayerSpawnService() = default;
};

class PlayerSpawnService final : public Engine::Di::Implements<IPlayerSpawnService, Engine::Di::ITickable> {
public:
    /// The touch button that restarts the game.
    static constexpr const char* RESTART = "Restart";

    PlayerSpawnService() = default;

    /// When "Restart" was pressed this frame (asked of the touch controls directly), loads the
    /// scene of build index 0.
    void Tick() override;
};

} // namespace Core::InputSystem
