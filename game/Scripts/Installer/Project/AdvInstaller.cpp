/*
 * Chooses one ad provider at install time, then registers the ad service. Both branches expose
 * their provider through interfaces, so the service's registration is the same in either mode.
 */
#include "Scripts/Installer/Project/AdvInstaller.h"

#include "Scripts/Adv/MockAdvProvider.h"
#include "Scripts/Adv/SimpleAdvService.h"
#include "Scripts/Adv/VondraProvider.h"

#include "engine/scene/FieldTraits.h"
#include "engine/services/DesktopAdsSdk.h"

namespace Installer::Project {

void AdvInstaller::Reflect(Engine::TypeBuilder<AdvInstaller>& b) {
    b.Field("_advTestMode", &AdvInstaller::_advTestMode)
        .Field("_desktopAdSeconds", &AdvInstaller::_desktopAdSeconds)
        .Field("_desktopAdFill", &AdvInstaller::_desktopAdFill);
}

void AdvInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    if (_advTestMode) {
        builder.Register<Adv::MockAdvProvider>().AsImplementedInterfaces();
    } else {
        Engine::Services::DesktopAdsSettings settings;
        settings.AdSeconds = _desktopAdSeconds;
        settings.Fill = _desktopAdFill;
        // Held as IAdsSdk so that the instance is registered under the interface; a
        // shared_ptr<DesktopAdsSdk> would carry the concrete type into RegisterInstance.
        std::shared_ptr<Engine::Services::IAdsSdk> sdk = std::make_shared<Engine::Services::DesktopAdsSdk>(settings);
        builder.RegisterInstance(sdk);
        builder.Register<Adv::VondraProvider>().AsImplementedInterfaces();
    }
    builder.Register<Adv::SimpleAdvService>().AsImplementedInterfaces();
}

} // namespace Installer::Project
