#include "Scripts/Ui/Sandbox/Windows/CharacterMenuWindow.h"

#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"

namespace Ui::Sandbox::Windows {

void CharacterMenuWindow::AddControllers() {
    AddController<CharacterMenu::CharacterMenuController>();
    AddController<EnemyUi::EnemyUiController>();
}

} // namespace Ui::Sandbox::Windows
