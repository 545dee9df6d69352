#include "Scripts/Installer/Sandbox/SandboxUiInstaller.h"

#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/touch/TouchControlsPanel.h"

namespace Installer::Sandbox {

void SandboxUiInstaller::Reflect(Engine::TypeBuilder<SandboxUiInstaller>& b) {
    b.Field("_canvas", &SandboxUiInstaller::_canvas).Field("_playerInputView", &SandboxUiInstaller::_playerInputView);
}

void SandboxUiInstaller::RegisterPlayerInputView(Engine::Di::ContainerBuilder& builder, Engine::GameObject& canvas) {
    using Ui::Sandbox::PlayerInput::PlayerInputView;
    Engine::GameObject* viewTemplate = _playerInputView.Get();
    auto* panel = canvas.GetComponent<Engine::UI::Touch::TouchControlsPanel>();
    if (!viewTemplate || !panel) {
        Engine::Log::Error("SandboxUiInstaller \"" + Name() +
                           "\": no player input view template, or its canvas has no TouchControlsPanel");
        return;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(*viewTemplate, &canvas.GetTransform());
    auto* view = copy->GetComponent<PlayerInputView>();
    if (!view) {
        Engine::Log::Error("SandboxUiInstaller: the template \"" + viewTemplate->Name() + "\" has no PlayerInputView");
        return;
    }
    view->BindPanel(*panel);
    builder.RegisterInstance(std::shared_ptr<PlayerInputView>(view, [](PlayerInputView*) {}));
}

void SandboxUiInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    // The canvas copy belongs to the play scene and goes with it; the container only refers to it.
    // The controller/view pairs, windows and the windows controller register here with the screens.
    Engine::GameObject* canvasTemplate = _canvas.Get();
    if (!canvasTemplate) {
        Engine::Log::Error("SandboxUiInstaller \"" + Name() + "\" has no canvas template");
        return;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(*canvasTemplate);
    auto* canvas = copy->GetComponent<Engine::UI::Canvas>();
    if (!canvas) {
        Engine::Log::Error("SandboxUiInstaller: the canvas template \"" + canvasTemplate->Name() + "\" has no Canvas");
        return;
    }
    builder.RegisterInstance(std::shared_ptr<Engine::UI::Canvas>(canvas, [](Engine::UI::Canvas*) {}));
    RegisterPlayerInputView(builder, *copy);
    builder.Register<Ui::Sandbox::CharacterMenu::CharacterMenuController>().AsImplementedInterfaces();
}

} // namespace Installer::Sandbox
