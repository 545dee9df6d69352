#pragma once
// Opens the HUD while the sandbox scope is built and fills the level from the scene's spawn points
// in the first frame.
#include "Plugins/WirraUi/WindowMessages.h"
#include "Scripts/Common/SpawnPoint/SpawnPoint.h"
#include "Scripts/Core/Factory/IAdapterStrategyFactory.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace Sandbox::Initializers {

using SpawnPoints = std::vector<Engine::Handle<Common::SpawnPoint::SpawnPoint>>;

class SandboxInitializer final : public Engine::Di::Implements<Engine::Di::IInitializable, Engine::Di::IStartable> {
public:
    SandboxInitializer(std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> publisher,
                       std::shared_ptr<Core::Factory::IAdapterStrategyFactory> adapterStrategyFactory,
                       SpawnPoints spawnPoints);

    /// Publishes the message that opens the HUD window in the local scope.
    void Initialize() override;
    /// Calls CreateObjects.
    void Start() override;
    /// Asks each spawn point, in list order, to create its object. A missing or destroyed point is
    /// logged and skipped.
    void CreateObjects();

private:
    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> _publisher;
    std::shared_ptr<Core::Factory::IAdapterStrategyFactory> _adapterStrategyFactory;
    SpawnPoints _spawnPoints;
};

} // namespace Sandbox::Initializers
