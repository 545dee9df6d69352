/*
 * Registers LaunchInitialize under its interfaces and passes it the reflected _autoLaunchNextScene
 * flag, which stays true unless the loaded content sets it otherwise.
 */
#include "Scripts/Installer/Launch/LaunchInstaller.h"

#include "Scripts/Core/Services/LaunchInitialize.h"
#include "engine/scene/FieldTraits.h"

namespace Installer::Launch {

void LaunchInstaller::Reflect(Engine::TypeBuilder<LaunchInstaller>& b) {
    b.Field("_autoLaunchNextScene", &LaunchInstaller::_autoLaunchNextScene);
}

void LaunchInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Core::Services::LaunchInitialize>().AsImplementedInterfaces().WithParameter<bool>(
        _autoLaunchNextScene);
}

} // namespace Installer::Launch
