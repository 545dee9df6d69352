#include "Scripts/Ui/Sandbox/Windows/SpawnMenuWindow.h"

namespace Ui::Sandbox::Windows {

void SpawnMenuWindow::AddControllers() {}

} // namespace Ui::Sandbox::Windows
