/*
 * Fills the character menu with its controllers, adding the enemy UI and ticket count beside the
 * body picker so both have a controller in this pop-up too.
 */
#include "Scripts/Ui/Sandbox/Windows/CharacterMenuWindow.h"
#include "Scripts/Ticket/TicketCountController.h"

#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"

namespace Ui::Sandbox::Windows {

void CharacterMenuWindow::AddControllers() {
    AddController<CharacterMenu::CharacterMenuController>();
    AddController<EnemyUi::EnemyUiController>();
    AddController<Ticket::TicketCountController>();
}

} // namespace Ui::Sandbox::Windows
