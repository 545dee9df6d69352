#pragma once
// The ticket counter: its label shows the wallet's balance, kept current for the view's life. The HUD
// and the three menus list it, so it shows over each of them.
#include "Plugins/WirraUi/UiController.h"
#include "Scripts/Ticket/TicketCountView.h"
#include "Scripts/Ticket/TicketService.h"

#include "engine/di/Phases.h"

#include <memory>

namespace Ticket {

class TicketCountController final : public WirraUi::UiController<TicketCountView, Engine::Di::IStartable> {
public:
    TicketCountController(std::shared_ptr<TicketCountView> view, std::shared_ptr<ITicketService> ticketService);

    /// Binds the balance to the label until the view is destroyed.
    void Start() override;

private:
    std::shared_ptr<ITicketService> _ticketService;
};

} // namespace Ticket
