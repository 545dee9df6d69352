#pragma once
// The ticket wallet's interface, as the cheat panel uses it.
#include "engine/rx/ReactiveProperty.h"

#include <functional>
#include <string>

namespace Ticket {

class ITicketService {
public:
    virtual ~ITicketService() = default;
    /// The balance.
    virtual int CurrentTicketsCount() const = 0;
    /// The balance now to a new subscriber, then every change.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<int>& TicketCountChanged() const = 0;
    /// Spends one ticket and calls `onUse`; with none left asks the shop to open and returns false.
    virtual bool TryUseTicket(const std::function<void()>& onUse, const std::string& meta) = 0;
    /// Adds `count` to the balance and stores it.
    virtual void AddTickets(int count) = 0;
};

} // namespace Ticket
