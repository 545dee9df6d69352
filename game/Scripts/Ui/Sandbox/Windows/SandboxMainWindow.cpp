/*
 * Assembles the HUD from its controllers, which are named by type only; none is built or
 * configured here.
 */
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"
#include "Scripts/Ticket/TicketCountController.h"

#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewController.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"
#include "Scripts/Ui/WorldSpaceUiController.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsController.h"

namespace Ui::Sandbox::Windows {

// The order of these calls is the stacking order that the header describes, so a new controller's
// place in the list matters.
void SandboxMainWindow::AddControllers() {
    AddController<Ui::WorldSpaceUiController>();
    AddController<SelectMenu::SelectMenuButtonsController>();
    AddController<EnemyUi::EnemyUiController>();
    AddController<InventoryPreview::InventoryPreviewController>();
    AddController<PlayerInput::PlayerInputController>();
    AddController<Ticket::TicketCountController>();
}

} // namespace Ui::Sandbox::Windows
