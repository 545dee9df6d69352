#include "Scripts/Installer/Project/ProjectInstaller.h"

#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Plugins/WirraUi/UiMessagesServices.h"
#include "Scripts/Adv/AdvMessages.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Keystash/Impl/PersistentKeystashManager.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"
#include "Scripts/Core/Services/ItemStorage.h"
#include "Scripts/Core/Services/SceneLoaderService.h"

#include "engine/msg/GlobalBroker.h"
#include "engine/scene/FieldTraits.h"

namespace Installer::Project {

void ProjectInstaller::Reflect(Engine::TypeBuilder<ProjectInstaller>& b) {}

void ProjectInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    RegisterServices(builder);
    RegisterMessageBroker(builder);
}

void ProjectInstaller::RegisterServices(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Core::Services::Input::TactylInputService>().AsImplementedInterfaces();
    builder.Register<Core::Services::ItemStorage>().AsImplementedInterfaces();
    builder.Register<Core::Services::AudioService>().AsImplementedInterfaces();
    builder.Register<Core::Services::SceneLoaderService>().AsImplementedInterfaces();
    builder.Register<Core::Keystash::Impl::PersistentKeystashManager>().As<Core::Keystash::IKeystashManager>();
}

void ProjectInstaller::RegisterMessageBroker(Engine::Di::ContainerBuilder& builder) {
    builder.Register<WirraUi::UiMessagesReceiverService>().AsImplementedInterfaces();
    builder.Register<WirraUi::UiMessagesPublisherService>().AsImplementedInterfaces();
    RegisterMessages(builder);
    builder.RegisterBuildCallback(
        [](Engine::Di::IObjectResolver& resolver) { Engine::Msg::GlobalBroker::SetProvider(&resolver); });
}

void ProjectInstaller::RegisterMessages(Engine::Di::ContainerBuilder& builder) {
    WirraUi::RegisterMessageBroker<Core::Entity::Repository::RepositoryEvent>(builder);
    WirraUi::RegisterMessageBroker<Core::InputSystem::PlayerContextChangedMessage>(builder);
    WirraUi::RegisterExtensions::RegisterUiSignals(builder);
    WirraUi::RegisterMessageBroker<Adv::MessageShowAd>(builder);
    WirraUi::RegisterMessageBroker<Adv::MessageHideAd>(builder);
    WirraUi::RegisterMessageBroker<Adv::MessageShowAdReady>(builder);
}

} // namespace Installer::Project
