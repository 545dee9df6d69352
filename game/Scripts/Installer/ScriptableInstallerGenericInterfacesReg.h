#pragma once
// Asset installers that hand a list of configuration assets to the scope, each under all the
// interfaces it implements, so services read their tuning through small read-only interfaces.
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Installer {

class ScriptableInstallerGenericInterfacesReg : public AssetInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<ScriptableInstallerGenericInterfacesReg>& b);

protected:
    std::vector<std::shared_ptr<Engine::Asset>> _assets;
};

/// The project scope's list of configuration assets.
class ScriptableProjectInstaller final : public ScriptableInstallerGenericInterfacesReg {
public:
    static void Reflect(Engine::TypeBuilder<ScriptableProjectInstaller>& b);
};

/// The sandbox scope's list of configuration assets.
class SandboxScriptableInstaller final : public ScriptableInstallerGenericInterfacesReg {
public:
    static void Reflect(Engine::TypeBuilder<SandboxScriptableInstaller>& b);
};

} // namespace Installer
