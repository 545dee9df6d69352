#pragma once
// The game's scope: a container scope that runs two ordered lists of installers.
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/di/ScopeComponent.h"

#include <memory>
#include <vector>

namespace Installer {

class InstallerScope final : public Engine::Di::ScopeComponent {
public:
    static void Reflect(Engine::TypeBuilder<InstallerScope>& b);

protected:
    /// Asset installers first, then scene installers, each in list order; the parent scope
    /// injects each installer before it registers.
    void Configure(Engine::Di::ContainerBuilder& builder) override;

private:
    std::vector<std::shared_ptr<AssetInstaller>> _assetInstallers;
    std::vector<Engine::Handle<SceneInstaller>> _sceneInstallers;
};

} // namespace Installer
