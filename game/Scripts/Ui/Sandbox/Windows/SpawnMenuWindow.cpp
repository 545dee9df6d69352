/*
 * Fills the spawn menu window with the menu's own controller, then the enemy UI and ticket count
 * that the other menu windows also add.
 */
#include "Scripts/Ui/Sandbox/Windows/SpawnMenuWindow.h"
#include "Scripts/Ticket/TicketCountController.h"

#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuController.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"

namespace Ui::Sandbox::Windows {

void SpawnMenuWindow::AddControllers() {
    AddController<SpawnMenu::SpawnMenuController>();
    AddController<EnemyUi::EnemyUiController>();
    AddController<Ticket::TicketCountController>();
}

} // namespace Ui::Sandbox::Windows
