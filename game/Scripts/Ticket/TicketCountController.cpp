/*
 * Subscribes the view's label to the ticket balance and ties the subscription to the view's
 * destroy token. Without a view, a label or a ticket service, Start leaves the label as it is.
 */
#include "Scripts/Ticket/TicketCountController.h"

#include "Scripts/Utils/RivuletUtils.h"

#include "engine/rx/AddTo.h"

namespace Ticket {

TicketCountController::TicketCountController(std::shared_ptr<TicketCountView> view,
                                             std::shared_ptr<ITicketService> ticketService)
    : UiController(std::move(view)), _ticketService(std::move(ticketService)) {}

void TicketCountController::Start() {
    TicketCountView* view = View();
    if (!view || !view->Count() || !_ticketService) return;
    // The cast presents the property as the plain observable that SubscribeToText is given.
    auto subscription = Utils::RivuletUtils::SubscribeToText(
        static_cast<const Engine::Rx::IObservable<int>&>(_ticketService->TicketCountChanged()), *view->Count());
    Engine::Rx::AddTo(subscription, view->DestroyToken());
}

} // namespace Ticket
