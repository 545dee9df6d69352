#include "Scripts/Installer/Sandbox/SandboxUiInstaller.h"

#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Plugins/WirraUi/WindowState.h"
#include "Plugins/WirraUi/WindowsController.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuView.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsController.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsView.h"
#include "Scripts/Ui/Sandbox/Windows/CharacterMenuWindow.h"
#include "Scripts/Ui/Sandbox/Windows/IntermediateDeathWindow.h"
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"
#include "Scripts/Ui/Sandbox/Windows/ShopMenuWindow.h"
#include "Scripts/Ui/Sandbox/Windows/SpawnMenuWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Installer::Sandbox {

void SandboxUiInstaller::Reflect(Engine::TypeBuilder<SandboxUiInstaller>& b) {
    b.Field("_canvas", &SandboxUiInstaller::_canvas)
        .Field("_playerInputView", &SandboxUiInstaller::_playerInputView)
        .Field("_selectMenuButtonsView", &SandboxUiInstaller::_selectMenuButtonsView)
        .Field("_characterMenuView", &SandboxUiInstaller::_characterMenuView);
}

namespace {

/// The view T of the template in `field`; reported and null when the template or its view is missing.
template <class T>
const T* ViewOf(const Engine::Handle<Engine::GameObject>& viewTemplate, Engine::ILoadContext& ctx, const char* field,
                const char* viewName) {
    const Engine::GameObject* object = viewTemplate.Get();
    if (!object) {
        Engine::FieldError(ctx, field, "no template");
        return nullptr;
    }
    const T* view = object->GetComponent<T>();
    if (!view) Engine::FieldError(ctx, field, std::string("the template has no ") + viewName);
    return view;
}

} // namespace

void SandboxUiInstaller::Check(const SandboxUiInstaller& installer, Engine::ILoadContext& ctx) {
    using namespace Ui::Sandbox;
    if (auto* tabs = ViewOf<SelectMenu::SelectMenuButtonsView>(installer._selectMenuButtonsView, ctx,
                                                               "_selectMenuButtonsView", "SelectMenuButtonsView"))
        SelectMenu::SelectMenuButtonsView::Check(*tabs, ctx, "_selectMenuButtonsView");
    // An installer without the character menu is logged when it installs; a template without its view is checked here.
    if (installer._characterMenuView.Get())
        ViewOf<CharacterMenu::CharacterMenuView>(installer._characterMenuView, ctx, "_characterMenuView",
                                                 "CharacterMenuView");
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

template <class TController, class TView>
void SandboxUiInstaller::RegisterView(Engine::Di::ContainerBuilder& builder, Engine::GameObject& canvas,
                                      const Engine::Handle<Engine::GameObject>& view, const char* field) {
    if (Engine::GameObject* viewTemplate = view.Get())
        WirraUi::RegisterExtensions::RegisterUiView<TController, TView>(builder, *viewTemplate, canvas.GetTransform());
    else Engine::Log::Error("SandboxUiInstaller \"" + Name() + "\": field " + field + " has no template");
}

void SandboxUiInstaller::ConfigureUiViews(Engine::Di::ContainerBuilder& builder, Engine::GameObject& canvas) {
    using namespace Ui::Sandbox;
    RegisterView<SelectMenu::SelectMenuButtonsController, SelectMenu::SelectMenuButtonsView>(
        builder, canvas, _selectMenuButtonsView, "_selectMenuButtonsView");
    RegisterView<PlayerInput::PlayerInputController, PlayerInput::PlayerInputView>(builder, canvas, _playerInputView,
                                                                                   "_playerInputView");
    RegisterView<CharacterMenu::CharacterMenuController, CharacterMenu::CharacterMenuView>(
        builder, canvas, _characterMenuView, "_characterMenuView");
}

void SandboxUiInstaller::ConfigureWindows(Engine::Di::ContainerBuilder& builder) {
    using namespace Ui::Sandbox::Windows;
    WirraUi::RegisterExtensions::RegisterWindow<SandboxMainWindow>(builder);
    WirraUi::RegisterExtensions::RegisterWindow<SpawnMenuWindow>(builder);
    WirraUi::RegisterExtensions::RegisterWindow<CharacterMenuWindow>(builder);
    WirraUi::RegisterExtensions::RegisterWindow<ShopMenuWindow>(builder);
    WirraUi::RegisterExtensions::RegisterWindow<IntermediateDeathWindow>(builder);
}

void SandboxUiInstaller::ConfigureWindowsController(Engine::Di::ContainerBuilder& builder) {
    builder.Register<WirraUi::WindowState>().AsImplementedInterfaces().AsSelf();
    builder.RegisterEntryPoint<WirraUi::WindowsController>().WithParameter(WirraUi::UiScope::Local);
}

} // namespace Installer::Sandbox
