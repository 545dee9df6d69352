/*
 * Checks how a broker carries a Ping from its publisher side to its subscribers. Handlers append a
 * name and the value to one shared list, so an expected list such as b1, a1 proves both who was
 * called and in which order. Delivery runs inside Publish, so the list can be read as soon as it
 * returns. A subscription ends with its handle unless released, so the tests keep handles in
 * locals for as long as they should receive.
 */
#include "engine/core/Log.h"
#include "engine/msg/MessageBroker.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Msg;

namespace {

struct Ping {
    int value = 0;
};

/// A broker reached through its two interfaces, as services see it, and a record of deliveries.
class BrokerTest : public EngineTest {
protected:
    MessageBroker<Ping> _broker;
    IPublisher<Ping>& _publisher = _broker;
    ISubscriber<Ping>& _subscriber = _broker;
    std::vector<std::string> _calls;

    // The caller must keep the returned handle, since dropping it ends the subscription. The name
    // is captured by copy because the handler outlives this call.
    Subscription Record(const std::string& name) {
        return _subscriber.Subscribe([this, name](const Ping& p) { _calls.push_back(name + std::to_string(p.value)); });
    }
};

} // namespace

TEST_F(BrokerTest, DeliversSynchronouslyInSubscriptionOrder) {
    auto b = Record("b");
    auto a = Record("a");
    _publisher.Publish({1});
    EXPECT_EQ(_calls, (std::vector<std::string>{"b1", "a1"}));
    _publisher.Publish({2});
    EXPECT_EQ(_calls.size(), 4u);
}

TEST_F(BrokerTest, HandlerPublishingAgainDeliversTheNestedMessageToEveryoneFirst) {
    auto a = _subscriber.Subscribe([this](const Ping& p) {
        _calls.push_back("a" + std::to_string(p.value));
        // Publishing 2 from inside the delivery of 1 runs to its end first: a sees 1, then a and b
        // see 2, and then b gets its 1. The value test stops the recursion at the second message.
        if (p.value == 1) _publisher.Publish({2});
    });
    auto b = Record("b");
    _publisher.Publish({1});
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(BrokerTest, UnsubscribingSelfAndOthersDuringDeliveryStopsThemAtOnce) {
    // Declared before the handler so it can reach both handles by reference; both must be filled
    // before Publish, as the handler dereferences them.
    std::optional<Subscription> a, b;
    a = _subscriber.Subscribe([&](const Ping& p) {
        _calls.push_back("a" + std::to_string(p.value));
        a->Dispose();
        b->Dispose();
    });
    b.emplace(Record("b"));
    auto c = Record("c");
    _publisher.Publish({1});
    _publisher.Publish({2});
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "c1", "c2"}));
    EXPECT_EQ(_broker.SubscriberCount(), 1u);
}

TEST_F(BrokerTest, SubscriberAddedDuringDeliveryGetsOnlyLaterMessages) {
    std::vector<Subscription> added;
    auto a = _subscriber.Subscribe([&](const Ping& p) {
        _calls.push_back("a" + std::to_string(p.value));
        // The new handle goes into a vector outside the handler, otherwise it would end as the
        // handler returns and late2 would be missing.
        if (p.value == 1) added.push_back(Record("late"));
    });
    _publisher.Publish({1});
    _publisher.Publish({2});
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST_F(BrokerTest, FiltersMustAllPassAndAThrowingFilterSkipsOnlyItsSubscriber) {
    LogCapture log;
    // 1 fails the parity filter, 2 passes it but is not above 2, and 4 passes both, hence the
    // single even4.
    auto even = _subscriber.Subscribe(
        [&](const Ping& p) { _calls.push_back("even" + std::to_string(p.value)); },
        {[](const Ping& p) { return p.value % 2 == 0; }, [](const Ping& p) { return p.value > 2; }});
    auto broken = _subscriber.Subscribe([&](const Ping&) { _calls.push_back("broken"); },
                                        {[](const Ping&) -> bool { throw std::runtime_error("filter failed"); }});
    auto all = Record("all");
    for (int v : {1, 2, 4}) _publisher.Publish({v});
    EXPECT_EQ(_calls, (std::vector<std::string>{"all1", "all2", "even4", "all4"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 3);
    EXPECT_TRUE(log.Contains("filter failed", LogLevel::Exception));
}

TEST_F(BrokerTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    auto a = Record("a");
    auto bad = _subscriber.Subscribe([](const Ping&) { throw std::runtime_error("handler failed"); });
    auto c = Record("c");
    _publisher.Publish({1});
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_TRUE(log.Contains("handler failed", LogLevel::Exception));
}

TEST_F(BrokerTest, SubscriptionHandleEndsOnDestructionAndNotAfterRelease) {
    {
        auto scoped = Record("scoped");
        auto kept = Record("kept");
        kept.Release();
        // The move hands the subscription over: the source goes inactive, and moved ends it at the
        // closing brace.
        auto moved = std::move(scoped);
        EXPECT_FALSE(scoped.IsActive());
        EXPECT_TRUE(moved.IsActive());
    }
    _publisher.Publish({1});
    EXPECT_EQ(_calls, (std::vector<std::string>{"kept1"}));
    EXPECT_THROW((void)_subscriber.Subscribe(nullptr), ArgumentNullException);
}

using MessageBrokerTest = EngineTest;

TEST_F(MessageBrokerTest, SubscriptionOutlivingItsBrokerAndBrokerDroppedByAHandlerAreSafe) {
    auto broker = std::make_unique<MessageBroker<Ping>>();
    int later = 0;
    // The handler destroys the broker in the middle of its own delivery; next is still called for
    // that message, so later reaches 1.
    auto dropper = broker->Subscribe([&](const Ping&) { broker.reset(); });
    auto next = broker->Subscribe([&](const Ping&) { ++later; });
    broker->Publish({1});
    EXPECT_EQ(broker, nullptr);
    EXPECT_EQ(later, 1);
    // Both handles outlive the broker here, and disposing them must still work.
    dropper.Dispose();
    next.Dispose();
}
