#pragma once
// The typed in-process message broker: one broker per message type. Publishing is synchronous:
// every handler runs inside the publisher's call, in subscription order.
//
// Delivery works on a snapshot of the subscribers taken when Publish starts, so handlers may publish
// again, subscribe or unsubscribe while a message is delivered: a subscriber added during a publish
// gets only later messages, and one removed during a publish gets nothing more from that point.
// Each filter and handler call runs inside an exception boundary that logs and goes on with the next.
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/di/Implements.h"
#include "engine/msg/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine::Msg {

template <class T>
class IPublisher {
public:
    virtual ~IPublisher() = default;
    /// Delivers `message` to every current subscriber whose filters all pass, before returning.
    virtual void Publish(const T& message) = 0;
};

template <class T>
class ISubscriber {
public:
    using Handler = std::function<void(const T&)>;
    using Filter = std::function<bool(const T&)>;

    virtual ~ISubscriber() = default;
    /// Calls `handler` for each later message that passes every filter, until the subscription ends.
    virtual Subscription Subscribe(Handler handler, std::vector<Filter> filters = {}) = 0;
};

template <class T>
class MessageBroker final : public Di::Implements<IPublisher<T>, ISubscriber<T>> {
public:
    using Handler = typename ISubscriber<T>::Handler;
    using Filter = typename ISubscriber<T>::Filter;

    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    void Publish(const T& message) override {
        // The state and the entries stay alive through delivery even if a handler drops the broker.
        auto state = _state;
        const auto snapshot = state->entries;
        for (const auto& entry : snapshot) {
            if (!entry->alive) continue;
            Deliver(*entry, message);
        }
    }

    Subscription Subscribe(Handler handler, std::vector<Filter> filters = {}) override {
        if (!handler) throw ArgumentNullException("handler");
        auto entry = std::make_shared<Entry>();
        entry->id = _state->nextId++;
        entry->handler = std::move(handler);
        entry->filters = std::move(filters);
        _state->entries.push_back(entry);
        return Subscription([weak = std::weak_ptr<State>(_state), id = entry->id] {
            if (auto state = weak.lock()) Remove(*state, id);
        });
    }

    /// Number of live subscriptions.
    std::size_t SubscriberCount() const { return _state->entries.size(); }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        std::vector<Filter> filters;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
    };

    static void Remove(State& state, std::uint64_t id) {
        std::erase_if(state.entries, [id](const std::shared_ptr<Entry>& e) {
            if (e->id != id) return false;
            e->alive = false;
            return true;
        });
    }

    static void Deliver(const Entry& entry, const T& message) {
        try {
            for (const auto& filter : entry.filters)
                if (filter && !filter(message)) return;
            entry.handler(message);
        } catch (const std::exception& e) {
            Log::Exception(e, "message handler");
        } catch (...) {
            Log::Write(LogLevel::Exception, "message handler: unknown exception");
        }
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Engine::Msg
