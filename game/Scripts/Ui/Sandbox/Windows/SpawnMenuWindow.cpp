#include "Scripts/Ui/Sandbox/Windows/SpawnMenuWindow.h"

#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuController.h"

namespace Ui::Sandbox::Windows {

void SpawnMenuWindow::AddControllers() { AddController<SpawnMenu::SpawnMenuController>(); }

} // namespace Ui::Sandbox::Windows
