#pragma once
// Registers the ticket wallet, the broker of its shop request and the shop's presenter factory in the
// project scope.
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/scene/Reflection.h"

namespace Installer::Project {

class TicketsInstaller final : public SceneInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<TicketsInstaller>& b);
};

} // namespace Installer::Project
