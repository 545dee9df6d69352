/*
 * Fills the play scene's container: the review prompt, the factories, the services, then the
 * initializers, the entity repository and the scene data, and last the cancellation token. The
 * references that Reflect exposes reach their users as parameters or as registered instances.
 * Install itself resolves nothing; the one Resolve call sits in a build callback, which runs once
 * the container exists.
 */
#include "Scripts/Installer/Sandbox/SandboxInstaller.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AdapterStrategyFactory.h"
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"
#include "Scripts/Core/Factory/InventoryItemsFactory.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/PlayerCharacterFactory.h"
#include "Scripts/Core/Factory/ProjectileFactory.h"
#include "Scripts/Core/Factory/ThrowableFactory.h"
#include "Scripts/Core/Factory/VFXFactory/Impl/VFXFactory.h"
#include "Scripts/Core/InputSystem/PlayerInputProvider.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Inventory/InventoryService.h"
#include "Scripts/Core/Actions/ScriptableActionsInitializer.h"
#include "Scripts/Core/Services/SwitchItemService.h"
#include "Scripts/Core/Pause/PauseService.h"
#include "Scripts/Core/Projectile/ProjectileService.h"
#include "Scripts/Core/Services/BossProvider.h"
#include "Scripts/Core/Services/BossSpawnService.h"
#include "Scripts/Core/Services/CircularCharacterDestroyingService.h"
#include "Scripts/Core/Services/DeleteItemService.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Core/Factory/Ui/SpawnMenuItemFactory.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"
#include "Scripts/Core/Services/DragInteractionService.h"
#include "Scripts/Core/Services/LineDrawService.h"
#include "Scripts/Core/Services/OverlapInteractionService.h"
#include "Scripts/Core/Services/PathfindingService.h"
#include "Scripts/Core/Services/PlayerWorldInteractorService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Core/Services/SpawnPointProvider.h"
#include "Scripts/Sandbox/Initializers/IAPReview.h"
#include "Scripts/Sandbox/Initializers/SandboxInitializer.h"
#include "Scripts/Ui/WorldSpaceUIService.h"
#include "engine/scene/FieldTraits.h"

namespace Installer::Sandbox {

// _installerCancellation and _bossSpawnService are left out because Install and its build callback
// set them, not the content.
void SandboxInstaller::Reflect(Engine::TypeBuilder<SandboxInstaller>& b) {
    b.Field("_playerSpawnPoint", &SandboxInstaller::_playerSpawnPoint)
        .Field("_additionalSpawnPoints", &SandboxInstaller::_additionalSpawnPoints)
        .Field("_spawnPoints", &SandboxInstaller::_spawnPoints)
        .Field("_gridBuilder", &SandboxInstaller::_gridBuilder)
        .Field("_bossSpawnData", &SandboxInstaller::_bossSpawnData);
}

void SandboxInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    // The review prompt first, with the desktop review service made from its settings.
    builder.Register<::Sandbox::Initializers::IAPReview>().AsImplementedInterfaces();
    // Passes the address of CreateStoreReview, so Install does not call it; the container does
    // when the service is needed. The leading :: is required, since inside Installer::Sandbox a
    // bare Sandbox finds this namespace and not the global one.
    builder.RegisterLazy<Engine::Services::IStoreReview>(&::Sandbox::Initializers::IAPReview::CreateStoreReview);
    RegisterFactories(builder);
    RegisterServices(builder);
    RegisterOthers(builder);
    // Wrapped in its own class so that consumers ask for InstallerCancellationToken and not for a
    // bare CancellationToken, which would not say whose lifetime it follows. The installer keeps a
    // shared_ptr to it as well.
    _installerCancellation = std::make_shared<InstallerCancellationToken>(DestroyToken());
    builder.RegisterInstance(_installerCancellation);
}

void SandboxInstaller::RegisterFactories(Engine::Di::ContainerBuilder& builder) {
    using namespace Core::Factory;
    builder.Register<ObjectFactory>().AsImplementedInterfaces();
    builder.Register<AiCharacterFactory>().AsImplementedInterfaces();
    builder.Register<PlayerCharacterFactory>().AsImplementedInterfaces();
    builder.Register<ProjectileFactory>().AsImplementedInterfaces();
    // The first VFXFactory is a namespace and the last is the class in its Impl part, so the short
    // name alone would not name the class.
    builder.Register<VFXFactory::Impl::VFXFactory>().AsImplementedInterfaces();
    builder.Register<ThrowableFactory>().AsImplementedInterfaces();
    builder.Register<AiHeadFactory>().AsImplementedInterfaces();
    builder.Register<AdapterStrategyFactory>().AsImplementedInterfaces();
    // Written out in full because, with the using directive above, a bare Ui would match both
    // Core::Factory::Ui and the global Ui.
    builder.Register<Core::Factory::Ui::SpawnMenuItemFactory>().AsImplementedInterfaces();
    builder.Register<InventoryItemsFactory>().AsImplementedInterfaces();
}

void SandboxInstaller::RegisterServices(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Core::Services::MenuPanelService>().AsImplementedInterfaces();
    builder.Register<Core::Services::CircularCharacterDestroyingService>().AsImplementedInterfaces().AsSelf();
    builder.Register<Core::Services::DeleteItemService>().AsImplementedInterfaces();
    builder.Register<Core::InputSystem::PlayerInputProvider>().AsImplementedInterfaces();
    builder.Register<Core::Services::BossProvider>().AsImplementedInterfaces();
    // The spawn handles are this installer's own data and are not registered in the container, so
    // they go in as parameters. One is a single handle and the other a vector, so their types
    // differ.
    builder.Register<Core::Services::SpawnPointProvider>()
        .AsImplementedInterfaces()
        .WithParameter(_playerSpawnPoint)
        .WithParameter(_additionalSpawnPoints);
    builder.Register<Core::Services::RayCastInteractionService>().AsImplementedInterfaces();
    builder.Register<Core::Services::DragInteractionService>().AsImplementedInterfaces();
    builder.Register<Core::InputSystem::PlayerSpawnService>().AsImplementedInterfaces();
    builder.Register<Core::Services::LineDrawService>().AsImplementedInterfaces();
    builder.Register<Core::Projectile::ProjectileService>().AsImplementedInterfaces();
    builder.Register<Core::CameraSystem::CameraService>().AsImplementedInterfaces();
    builder.Register<Core::Inventory::InventoryService>().AsImplementedInterfaces();
    builder.Register<Core::Services::OverlapInteractionService>().AsImplementedInterfaces();
    builder.Register<Core::Services::SwitchItemService>().AsImplementedInterfaces();
    builder.Register<::Ui::Sandbox::SpawnMenu::SpawnItemService>().AsImplementedInterfaces();
    // AsSelf is needed here: the build callback in RegisterOthers resolves BossSpawnService by its
    // concrete type, and the interfaces alone would not answer that request.
    builder.Register<Core::Services::BossSpawnService>().AsImplementedInterfaces().AsSelf();
    builder.Register<Core::Services::PlayerWorldInteractorService>().AsImplementedInterfaces().AsSelf();
    builder.Register<Ui::WorldSpaceUIService>().AsImplementedInterfaces();
    // This service gets the handle even when it is empty, while RegisterOthers registers the grid
    // builder as an instance only if the handle resolves. An empty _gridBuilder therefore removes
    // that instance but not this registration.
    builder.Register<Core::Services::PathfindingService>().AsImplementedInterfaces().WithParameter(_gridBuilder);
    builder.Register<Core::Pause::PauseService>().AsImplementedInterfaces();
}

void SandboxInstaller::RegisterOthers(Engine::Di::ContainerBuilder& builder) {
    // These SpawnPoint handles are separate from the Transform handles given to
    // SpawnPointProvider; filling one list does not fill the other.
    builder.Register<::Sandbox::Initializers::SandboxInitializer>().AsImplementedInterfaces().WithParameter(
        _spawnPoints);
    builder.Register<Core::Actions::ScriptableActionsInitializer>().AsImplementedInterfaces();
    builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
    // The scene's grid builder, as itself; the scene owns it.
    if (Pathfinding::GridBuilder* grid = _gridBuilder.Get())
        builder.RegisterInstance(std::shared_ptr<Pathfinding::GridBuilder>(grid, [](Pathfinding::GridBuilder*) {}));
    // make_shared copies _bossSpawnData into a new object, so assigning to the field afterwards
    // does not change what the container hands out.
    builder.RegisterInstance(std::make_shared<Core::Services::BossLoop::BossRoomProvider>(_bossSpawnData));
    // BossSpawnService cannot be resolved before the container is built, so the lookup waits for
    // this callback. It also makes the service exist from then on, even if nothing else asks for
    // it. The lambda captures this, so the installer must still be alive when it runs.
    builder.RegisterBuildCallback([this](Engine::Di::IObjectResolver& resolver) {
        _bossSpawnService = resolver.Resolve<Core::Services::BossSpawnService>();
    });
}

} // namespace Installer::Sandbox
