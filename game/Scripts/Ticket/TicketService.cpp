/*
 * Keeps the ticket balance in a reactive property backed by the key-value store. The constructor
 * loads it, with 0 as the default, and both spending and adding go through SetCount, which keeps
 * the stored and the published number equal.
 */
#include "Scripts/Ticket/TicketService.h"

#include "Scripts/Utils/ConsoleUtils.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace Ticket {

TicketService::TicketService(std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> openWindowPublisher,
                             std::shared_ptr<Analytic::IAnalyticService> analyticService,
                             std::shared_ptr<Engine::Msg::IPublisher<ShowShopMenu>> showShopPublisher)
    : _openWindowPublisher(std::move(openWindowPublisher)), _analyticService(std::move(analyticService)),
      _showShopPublisher(std::move(showShopPublisher)),
      _currentTicketsCount(Engine::Store::KeyValueStore::GetInt(TICKET_KEY, 0)) {}

bool TicketService::TryUseTicket(const std::function<void()>& onUse, const std::string& meta) {
    const std::string event = std::string(USAGE_EVENT) + meta;
    if (CurrentTicketsCount() < 1) {
        if (_showShopPublisher) _showShopPublisher->Publish(ShowShopMenu(TICKETS_TAB, ""));
        return false;
    }
    // The ticket is taken and stored before the callback runs, so onUse already sees the lower
    // balance. The ticket is spent even when onUse is empty.
    SetCount(CurrentTicketsCount() - 1);
    if (onUse) onUse();
    if (_analyticService) _analyticService->SendEvent(event);
    Engine::Log::Debug(Utils::ConsoleUtils::SetColor("Used Ticket for :", "yellow") + " [" +
                       Utils::ConsoleUtils::SetColor(event, "green") + "]");
    return true;
}

void TicketService::AddTickets(int count) { SetCount(CurrentTicketsCount() + count); }

void TicketService::SetCount(int count) {
    // Storing comes before publishing, so a subscriber that reads the store during the
    // notification finds the new count.
    Engine::Store::KeyValueStore::SetInt(TICKET_KEY, count);
    _currentTicketsCount.SetValue(count);
}

// Nothing needs saving here, as SetCount has already stored each change.
void TicketService::Dispose() { _currentTicketsCount.Dispose(); }

} // namespace Ticket
