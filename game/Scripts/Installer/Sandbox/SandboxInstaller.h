#pragma once
// Registers the play scene's factories, services and start-up classes, in the order their phases need.
#include "Scripts/Common/SpawnPoint/SpawnPoint.h"
#include "Scripts/Core/Services/BossLoop/BossRoomProvider.h"
#include "Scripts/Core/Services/BossSpawnService.h"
#include "Scripts/Installer/InstallerCancellationToken.h"
#include "Scripts/Installer/SceneInstaller.h"
#include "Scripts/Pathfinding/GridBuilder.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <vector>

namespace Installer::Sandbox {

class SandboxInstaller final : public SceneInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<SandboxInstaller>& b);

private:
    void RegisterFactories(Engine::Di::ContainerBuilder& builder);
    void RegisterServices(Engine::Di::ContainerBuilder& builder);
    void RegisterOthers(Engine::Di::ContainerBuilder& builder);

    Engine::Handle<Engine::Transform> _playerSpawnPoint;
    std::vector<Engine::Handle<Engine::Transform>> _additionalSpawnPoints;
    std::vector<Engine::Handle<Common::SpawnPoint::SpawnPoint>> _spawnPoints;
    /// The box of the flying AI's path grid.
    Engine::Handle<Pathfinding::GridBuilder> _gridBuilder;
    Core::Services::BossLoop::BossRoomProvider _bossSpawnData;
    std::shared_ptr<InstallerCancellationToken> _installerCancellation;
    /// The boss loop of the built scope; nothing reads it.
    std::shared_ptr<Core::Services::BossSpawnService> _bossSpawnService;
};

} // namespace Installer::Sandbox
