#include "Scripts/Installer/Sandbox/SandboxUiInstaller.h"

#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Installer::Sandbox {

void SandboxUiInstaller::Reflect(Engine::TypeBuilder<SandboxUiInstaller>& b) { b.Field("_canvas", &SandboxUiInstaller::_canvas); }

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
    builder.Register<Ui::Sandbox::CharacterMenu::CharacterMenuController>().AsImplementedInterfaces();
}

} // namespace Installer::Sandbox
