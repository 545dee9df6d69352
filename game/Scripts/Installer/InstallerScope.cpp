/*
 * Runs the installers that a scope lists, so that they fill its container builder while it is
 * being configured. An empty entry is logged and skipped, so one bad reference costs only that
 * installer's registrations and the rest still run.
 */
#include "Scripts/Installer/InstallerScope.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Installer {

void InstallerScope::Reflect(Engine::TypeBuilder<InstallerScope>& b) {
    b.Base<Engine::Di::ScopeComponent>()
        .Field("_assetInstallers", &InstallerScope::_assetInstallers)
        .Field("_sceneInstallers", &InstallerScope::_sceneInstallers);
}

void InstallerScope::Configure(Engine::Di::ContainerBuilder& builder) {
    const auto& parent = builder.Parent();
    for (auto& installer : _assetInstallers) {
        if (!installer) {
            Engine::Log::Error("Scope \"" + GetGameObject().Name() + "\" lists an empty asset installer",
                               GetGameObject().Name());
            continue;
        }
        // Whatever the parent supplies is in place before Install runs; a scope without a parent
        // runs its installers uninjected.
        if (parent) parent->Inject(*installer);
        installer->Install(builder);
    }
    for (auto& handle : _sceneInstallers) {
        SceneInstaller* installer = handle.Get();
        if (!installer) {
            Engine::Log::Error("Scope \"" + GetGameObject().Name() + "\" lists a missing scene installer",
                               GetGameObject().Name());
            continue;
        }
        if (parent) parent->Inject(*installer);
        installer->Install(builder);
    }
}

} // namespace Installer
