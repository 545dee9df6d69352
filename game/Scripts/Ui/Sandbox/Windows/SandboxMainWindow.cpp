#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"

#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"

namespace Ui::Sandbox::Windows {

void SandboxMainWindow::AddControllers() { AddController<PlayerInput::PlayerInputController>(); }

} // namespace Ui::Sandbox::Windows
