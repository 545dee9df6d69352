#include "Scripts/Installer/Sandbox/SandboxUiInstaller.h"

#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Plugins/WirraUi/WindowState.h"
#include "Plugins/WirraUi/WindowsController.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewController.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewView.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"
#include "Scripts/Ui/WorldSpaceUiController.h"
#include "Scripts/Ui/WorldSpaceUiView.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Installer::Sandbox {

void SandboxUiInstaller::Reflect(Engine::TypeBuilder<SandboxUiInstaller>& b) {
    b.Field("_canvas", &SandboxUiInstaller::_canvas)
        .Field("_worldSpaceUiView", &SandboxUiInstaller::_worldSpaceUiView)
        .Field("_inventoryPreviewView", &SandboxUiInstaller::_inventoryPreviewView)
        .Field("_playerInputView", &SandboxUiInstaller::_playerInputView);
}

void SandboxUiInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    // The canvas copy belongs to the play scene; the windows controller destroys it when the scope ends.
    Engine::GameObject* canvasTemplate = _canvas.Get();
    if (!canvasTemplate) {
        Engine::Log::Error("SandboxUiInstaller \"" + Name() + "\": field _canvas has no template");
        return;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(*canvasTemplate);
    auto* canvas = copy->GetComponent<Engine::UI::Canvas>();
    if (!canvas) {
        Engine::Log::Error("SandboxUiInstaller \"" + Name() + "\": the _canvas template \"" + canvasTemplate->Name() +
                           "\" has no Canvas");
        Engine::SceneManager::Destroy(copy);
        return;
    }
    builder.RegisterInstance(std::shared_ptr<Engine::UI::Canvas>(canvas, [](Engine::UI::Canvas*) {}));
    ConfigureUiViews(builder, *copy);
    ConfigureWindows(builder);
    ConfigureWindowsController(builder);
}

void SandboxUiInstaller::ConfigureUiViews(Engine::Di::ContainerBuilder& builder, Engine::GameObject& canvas) {
    RegisterUiView<Ui::WorldSpaceUiController, Ui::WorldSpaceUiView>(builder, _worldSpaceUiView, "_worldSpaceUiView",
                                                                     canvas);
    RegisterUiView<Ui::Sandbox::InventoryPreview::InventoryPreviewController,
                   Ui::Sandbox::InventoryPreview::InventoryPreviewView>(builder, _inventoryPreviewView,
                                                                        "_inventoryPreviewView", canvas);
    RegisterUiView<Ui::Sandbox::PlayerInput::PlayerInputController, Ui::Sandbox::PlayerInput::PlayerInputView>(
        builder, _playerInputView, "_playerInputView", canvas);
    builder.Register<Ui::Sandbox::CharacterMenu::CharacterMenuController>().AsImplementedInterfaces();
}

void SandboxUiInstaller::ConfigureWindows(Engine::Di::ContainerBuilder& builder) {
    WirraUi::RegisterExtensions::RegisterWindow<Ui::Sandbox::Windows::SandboxMainWindow>(builder);
}

void SandboxUiInstaller::ConfigureWindowsController(Engine::Di::ContainerBuilder& builder) {
    builder.Register<WirraUi::WindowState>().AsImplementedInterfaces().AsSelf();
    builder.RegisterEntryPoint<WirraUi::WindowsController>().WithParameter(WirraUi::UiScope::Local);
}

} // namespace Installer::Sandbox
