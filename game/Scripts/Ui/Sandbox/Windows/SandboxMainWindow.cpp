#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"

#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsController.h"

namespace Ui::Sandbox::Windows {

void SandboxMainWindow::AddControllers() {
    AddController<SelectMenu::SelectMenuButtonsController>();
    AddController<PlayerInput::PlayerInputController>();
}

} // namespace Ui::Sandbox::Windows
