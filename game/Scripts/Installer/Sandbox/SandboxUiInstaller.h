#pragma once
// The sandbox scope's UI installer: the canvas, the controller/view pairs, the windows and the
// windows controller.
#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/core/Log.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace Installer::Sandbox {

class SandboxUiInstaller final : public AssetInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<SandboxUiInstaller>& b);
    /// Checks the view templates it names, once they are loaded: each carries its view, and the tab
    /// row and the menus are whole.
    static void Check(const SandboxUiInstaller& installer, Engine::ILoadContext& ctx);

private:
    /// The controllers with their views, made hidden under the canvas copy when first resolved.
    void ConfigureUiViews(Engine::Di::ContainerBuilder& builder, Engine::GameObject& canvas);
    /// One pair; a field without a template is logged with its name and the pair left out.
    template <class TController, class TView>
    void RegisterUiView(Engine::Di::ContainerBuilder& builder, const Engine::Handle<Engine::GameObject>& view,
                        const char* field, Engine::GameObject& canvas) {
        if (Engine::GameObject* source = view.Get())
            WirraUi::RegisterExtensions::RegisterUiView<TController, TView>(builder, *source, canvas.GetTransform());
        else Engine::Log::Error("SandboxUiInstaller \"" + Name() + "\": field " + field + " has no template");
    }
    void ConfigureWindows(Engine::Di::ContainerBuilder& builder);
    /// The window state and the scope's window stack, the scope's first entry point.
    void ConfigureWindowsController(Engine::Di::ContainerBuilder& builder);

    Engine::Handle<Engine::GameObject> _canvas;
    Engine::Handle<Engine::GameObject> _worldSpaceUiView;
    Engine::Handle<Engine::GameObject> _inventoryPreviewView;
    Engine::Handle<Engine::GameObject> _playerInputView;
    Engine::Handle<Engine::GameObject> _selectMenuButtonsView;
    Engine::Handle<Engine::GameObject> _spawnMenuView;
    Engine::Handle<Engine::GameObject> _characterMenuView;
    Engine::Handle<Engine::GameObject> _enemyUiView;
    Engine::Handle<Engine::GameObject> _shopMenuView;
    Engine::Handle<Engine::GameObject> _ticketCountView;
};

} // namespace Installer::Sandbox
