#pragma once
// Registers the ad provider and the ad service in the project scope: the test-mode provider when
// `_advTestMode` is set, otherwise the SDK provider on the desktop ads SDK, whose overlay length and
// fill come from the same content.
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/scene/Reflection.h"

namespace Installer::Project {

class AdvInstaller final : public SceneInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<AdvInstaller>& b);

private:
    bool _advTestMode = false;
    /// Length of one desktop ad, in seconds of real time.
    float _desktopAdSeconds = 5;
    /// Whether the desktop SDK has ads to show.
    bool _desktopAdFill = true;
};

} // namespace Installer::Project
