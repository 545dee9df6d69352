#pragma once
// Installers: each registers part of a scope's content into its container builder.
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace Installer {

/// An installer that is a scene component on its scope's object.
class SceneInstaller : public Engine::Component {
public:
    /// Registers into the scope being built.
    virtual void Install(Engine::Di::ContainerBuilder& builder) = 0;
};

/// An installer that is a configuration asset. The parent scope injects it before it installs.
class AssetInstaller : public Engine::Asset, public Engine::IInjectable {
public:
    /// Registers into the scope being built.
    virtual void Install(Engine::Di::ContainerBuilder& builder) = 0;
    void Inject(Engine::Di::IObjectResolver& resolver) override {}
};

} // namespace Installer
