#pragma once
// The ticket wallet. The balance lives in the engine's persistent store under TICKET_KEY (read once
// when the wallet is built); every change is committed to the store before it is announced, so a
// spend has reached the disk by the time TryUseTicket returns. Spending with no ticket left asks the
// shop to open on its tickets tab instead.
//
// The wallet holds its balance in memory for the whole run: a store cleared behind its back (the
// cheat panel's "clear cache") changes nothing here until the next change writes the balance again.
#include "Plugins/WirraUi/WindowMessages.h"
#include "Scripts/Analytic/AnalyticService.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveProperty.h"

#include <functional>
#include <memory>
#include <string>

namespace Ticket {

/// Asks the shop menu to open on the tab `ID`.
struct ShowShopMenu {
    ShowShopMenu() = default;
    ShowShopMenu(std::string id, std::string lastDropId) : LastDropId(std::move(lastDropId)), ID(std::move(id)) {}

    /// Not read by the shop.
    std::string LastDropId;
    std::string ID;
};

class ITicketService {
public:
    virtual ~ITicketService() = default;
    /// The balance.
    virtual int CurrentTicketsCount() const = 0;
    /// The balance now to a new subscriber, then every change.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<int>& TicketCountChanged() const = 0;
    /// Spends one ticket and calls `onUse`; with none left publishes ShowShopMenu {"tickets"}, calls
    /// nothing and returns false.
    virtual bool TryUseTicket(const std::function<void()>& onUse, const std::string& meta) = 0;
    /// Adds `count` to the balance and stores it; the count is not checked, so a negative one lowers it.
    virtual void AddTickets(int count) = 0;
};

class TicketService final : public Engine::Di::Implements<ITicketService, Engine::Di::IDisposable> {
public:
    static constexpr const char* TICKET_KEY = "TICKET_KEY";
    /// The shop tab that a refused spend opens.
    static constexpr const char* TICKETS_TAB = "tickets";
    static constexpr const char* USAGE_EVENT = "TicketUsage:";

    TicketService(std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> openWindowPublisher,
                  std::shared_ptr<Analytic::IAnalyticService> analyticService,
                  std::shared_ptr<Engine::Msg::IPublisher<ShowShopMenu>> showShopPublisher);

    int CurrentTicketsCount() const override { return _currentTicketsCount.Value(); }
    const Engine::Rx::IReadOnlyReactiveProperty<int>& TicketCountChanged() const override {
        return _currentTicketsCount;
    }
    bool TryUseTicket(const std::function<void()>& onUse, const std::string& meta) override;
    void AddTickets(int count) override;
    /// Ends the balance's observable.
    void Dispose() override;

private:
    /// Writes the store first, then announces.
    void SetCount(int count);

    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> _openWindowPublisher;
    std::shared_ptr<Analytic::IAnalyticService> _analyticService;
    std::shared_ptr<Engine::Msg::IPublisher<ShowShopMenu>> _showShopPublisher;
    Engine::Rx::ReactiveProperty<int> _currentTicketsCount;
};

} // namespace Ticket
