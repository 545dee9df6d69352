#include "Scripts/Ui/Sandbox/Windows/CharacterMenuWindow.h"

namespace Ui::Sandbox::Windows {

void CharacterMenuWindow::AddControllers() {}

} // namespace Ui::Sandbox::Windows
