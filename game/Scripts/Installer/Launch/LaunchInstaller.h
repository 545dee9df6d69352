#pragma once
// The launch scope's installer: its one entry point opens the play scene.
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/scene/Reflection.h"

namespace Installer::Launch {

class LaunchInstaller final : public SceneInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<LaunchInstaller>& b);

private:
    bool _autoLaunchNextScene = true;
};

} // namespace Installer::Launch
