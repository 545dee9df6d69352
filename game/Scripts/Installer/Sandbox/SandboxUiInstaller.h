#pragma once
// The sandbox scope's UI installer: the canvas, the controller/view pairs, the windows and the
// windows controller.
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace Installer::Sandbox {

class SandboxUiInstaller final : public AssetInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<SandboxUiInstaller>& b);

private:
    /// Makes the player input view under the canvas copy, binds it to the panel and registers it.
    void RegisterPlayerInputView(Engine::Di::ContainerBuilder& builder, Engine::GameObject& canvas);

    Engine::Handle<Engine::GameObject> _canvas;
    Engine::Handle<Engine::GameObject> _playerInputView;
};

} // namespace Installer::Sandbox
