/*
 * Fills the project scope in two steps: first the services and the cheat tools, then the UI
 * message services and the message brokers. Most entries are plain registrations under interfaces;
 * the exception is the cheat settings object, which is copied from its template as soon as Install
 * runs. Two build callbacks finish the work that needs a resolver: one injects that copy, the
 * other hands the resolver to the global broker.
 */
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
#include "Scripts/RemoteServer/RemoteAccess.h"
#include "Scripts/RemoteServer/RemoteServerRequester.h"
#include "Scripts/Ui/CheatPanel/CheatPanelController.h"
#include "Scripts/Ui/CheatPanel/CheatSettings.h"
#include "Scripts/Ui/CheatPanel/InGamePrefs.h"
#include "Scripts/Ui/CheatPanel/UiSettingsService.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include "engine/msg/GlobalBroker.h"
#include "engine/scene/FieldTraits.h"

namespace Installer::Project {

void ProjectInstaller::Reflect(Engine::TypeBuilder<ProjectInstaller>& b) {
    b.Field("_cheatSettings", &ProjectInstaller::_cheatSettings);
}

void ProjectInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    RegisterServices(builder);
    RegisterMessageBroker(builder);
}

void ProjectInstaller::RegisterServices(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Core::Services::Input::TactylInputService>().AsImplementedInterfaces();
    builder.Register<Core::Services::ItemStorage>().AsImplementedInterfaces();
    builder.Register<Core::Services::AudioService>().AsImplementedInterfaces();
    builder.Register<Core::Services::SceneLoaderService>().AsImplementedInterfaces();
    // Bound to IKeystashManager alone, not to each interface the class may implement, so consumers
    // have to ask for that one.
    builder.Register<Core::Keystash::Impl::PersistentKeystashManager>().As<Core::Keystash::IKeystashManager>();
    RegisterCheats(builder);
}

void ProjectInstaller::RegisterCheats(Engine::Di::ContainerBuilder& builder) {
    if (Engine::GameObject* settingsTemplate = _cheatSettings.Get()) {
        Engine::GameObject* copy = Engine::SceneManager::Instantiate(*settingsTemplate);
        Engine::SceneManager::DontDestroyOnLoad(*copy);
        if (auto* settings = copy->GetComponent<Ui::CheatPanel::CheatSettings>()) {
            // The scene owns this component, so the shared_ptr gets an empty deleter; the default
            // one would delete the component when the container lets go of it.
            builder.RegisterInstance(std::shared_ptr<Ui::CheatPanel::CheatSettings>(settings, [](auto*) {}));
            // The callback runs after this method has returned, so it holds a handle and not the
            // raw pointer. If the component is gone by then, the null test skips the injection.
            Engine::Handle<Ui::CheatPanel::CheatSettings> handle(settings);
            // The copy was made by Instantiate and not by the container, so its dependencies have
            // to be injected explicitly, once a resolver exists.
            builder.RegisterBuildCallback([handle](Engine::Di::IObjectResolver& resolver) {
                if (auto* live = handle.Get()) resolver.Inject(*live);
            });
        } else {
            Engine::Log::Error("ProjectInstaller: the _cheatSettings template has no CheatSettings",
                               GetGameObject().Name());
        }
    } else {
        Engine::Log::Error("ProjectInstaller: field _cheatSettings has no template", GetGameObject().Name());
    }
    // These are registered whatever became of the settings above: a missing template or component
    // leaves out only the CheatSettings instance and its injection.
    builder.Register<RemoteServer::RemoteServerRequester>().AsImplementedInterfaces();
    builder.Register<RemoteServer::RemoteAccess>().AsImplementedInterfaces();
    builder.Register<Ui::CheatPanel::InGamePrefs>().AsImplementedInterfaces();
    builder.Register<Ui::CheatPanel::UiSettingsService>().AsImplementedInterfaces();
    builder.Register<Ui::CheatPanel::CheatPanelController>().AsImplementedInterfaces();
}

void ProjectInstaller::RegisterMessageBroker(Engine::Di::ContainerBuilder& builder) {
    builder.Register<WirraUi::UiMessagesReceiverService>().AsImplementedInterfaces();
    builder.Register<WirraUi::UiMessagesPublisherService>().AsImplementedInterfaces();
    RegisterMessages(builder);
    // The global broker takes the address of this scope's resolver, which exists only once the
    // container is built, hence the callback.
    builder.RegisterBuildCallback(
        [](Engine::Di::IObjectResolver& resolver) { Engine::Msg::GlobalBroker::SetProvider(&resolver); });
}

// A broker serves one message type, so a new message needs its own line here.
void ProjectInstaller::RegisterMessages(Engine::Di::ContainerBuilder& builder) {
    WirraUi::RegisterMessageBroker<Core::Entity::Repository::RepositoryEvent>(builder);
    WirraUi::RegisterMessageBroker<Core::InputSystem::PlayerContextChangedMessage>(builder);
    WirraUi::RegisterExtensions::RegisterUiSignals(builder);
    WirraUi::RegisterMessageBroker<Adv::MessageShowAd>(builder);
    WirraUi::RegisterMessageBroker<Adv::MessageHideAd>(builder);
    WirraUi::RegisterMessageBroker<Adv::MessageShowAdReady>(builder);
}

} // namespace Installer::Project
