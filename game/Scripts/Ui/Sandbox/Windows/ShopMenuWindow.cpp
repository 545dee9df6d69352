/*
 * Fills the shop window with the shop's own controller, then the enemy UI and the ticket count
 * that the other menu windows also add.
 */
#include "Scripts/Ui/Sandbox/Windows/ShopMenuWindow.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopMenuController.h"
#include "Scripts/Ticket/TicketCountController.h"

#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"

namespace Ui::Sandbox::Windows {

void ShopMenuWindow::AddControllers() {
    AddController<ShopMenu::ShopMenuController>();
    AddController<EnemyUi::EnemyUiController>();
    AddController<Ticket::TicketCountController>();
}

} // namespace Ui::Sandbox::Windows
