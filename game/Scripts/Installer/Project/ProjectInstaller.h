#pragma once
// Registers the project scope's services and one message broker per message type.
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace Installer::Project {

class ProjectInstaller final : public SceneInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<ProjectInstaller>& b);

private:
    void RegisterServices(Engine::Di::ContainerBuilder& builder);
    void RegisterMessageBroker(Engine::Di::ContainerBuilder& builder);
    void RegisterMessages(Engine::Di::ContainerBuilder& builder);
    void RegisterCheats(Engine::Di::ContainerBuilder& builder);

    /// The template of the cheat switches' scene singleton.
    Engine::Handle<Engine::GameObject> _cheatSettings;
};

} // namespace Installer::Project
