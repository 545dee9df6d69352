/*
 * Hands each configuration asset in a loaded list to the container builder of the scope being
 * built. The two subclasses add no behaviour; they are separate types, so each scope can have its
 * own list.
 */
#include "Scripts/Installer/ScriptableInstallerGenericInterfacesReg.h"

#include "engine/core/Log.h"
#include "engine/di/AssetRegistration.h"
#include "engine/scene/FieldTraits.h"

namespace Installer {

void ScriptableInstallerGenericInterfacesReg::Reflect(Engine::TypeBuilder<ScriptableInstallerGenericInterfacesReg>& b) {
    b.Field("_assets", &ScriptableInstallerGenericInterfacesReg::_assets);
}

void ScriptableInstallerGenericInterfacesReg::Install(Engine::Di::ContainerBuilder& builder) {
    for (auto& asset : _assets) {
        // An empty slot is logged and skipped, so the assets after it are still registered.
        if (!asset) {
            Engine::Log::Error("Installer \"" + Name() + "\" lists an empty asset");
            continue;
        }
        Engine::Di::RegisterAssetInstance(builder, asset);
    }
}

void ScriptableProjectInstaller::Reflect(Engine::TypeBuilder<ScriptableProjectInstaller>& b) {
    b.Base<ScriptableInstallerGenericInterfacesReg>();
}

void SandboxScriptableInstaller::Reflect(Engine::TypeBuilder<SandboxScriptableInstaller>& b) {
    b.Base<ScriptableInstallerGenericInterfacesReg>();
}

} // namespace Installer
