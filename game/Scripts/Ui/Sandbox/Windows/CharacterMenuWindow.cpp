#include "Scripts/Ui/Sandbox/Windows/CharacterMenuWindow.h"

#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"

namespace Ui::Sandbox::Windows {

void CharacterMenuWindow::AddControllers() { AddController<CharacterMenu::CharacterMenuController>(); }

} // namespace Ui::Sandbox::Windows
