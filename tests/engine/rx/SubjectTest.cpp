/*
 * Checks how a Subject delivers values, errors and completion to its observers. Much of it
 * concerns changes made in the middle of a delivery: publishing again, subscribing, disposing or
 * throwing from a handler. The rest covers the end of the stream, which a Subject remembers and
 * passes on to observers that subscribe later.
 */
#include "engine/core/Log.h"
#include "engine/rx/Subject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Rx;

using SubjectTest = EngineTest;

TEST_F(SubjectTest, PublishDuringPublishIsDeliveredNestedToEveryObserver) {
    Subject<int> subject;
    std::vector<std::string> log;
    auto a = subject.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        // OnNext delivers at once instead of queueing, so 2 reaches a and b before b has seen 1.
        // Observers after the publishing one therefore receive the values in reverse order. The
        // check on v stops the recursion.
        if (v == 1) subject.OnNext(2);
    });
    auto b = subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(SubjectTest, ObserverAddedDuringDeliveryGetsOnlyLaterValues) {
    Subject<int> subject;
    std::vector<int> late;
    DisposablePtr lateSubscription;
    auto first = subject.Subscribe([&](int) {
        // The new observer joins while 1 is being delivered and must not receive it. The check
        // keeps the second value from subscribing another one.
        if (!lateSubscription) lateSubscription = subject.Subscribe([&](int v) { late.push_back(v); });
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST_F(SubjectTest, ObserverDisposedDuringDeliveryGetsNothingMore) {
    Subject<int> subject;
    std::vector<std::string> log;
    // Declared ahead of the first handler, which captures it by reference; it must be assigned
    // before the first OnNext, since the handler calls Dispose through it.
    DisposablePtr second;
    auto first = subject.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        second->Dispose();
    });
    second = subject.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
    // The handle exists only after Subscribe returns, so the handler reaches its own subscription
    // through this shared slot, filled in by then.
    auto self = std::make_shared<DisposablePtr>();
    *self = subject.Subscribe([&, self](int v) {
        log.push_back("self" + std::to_string(v));
        (*self)->Dispose();
    });
    subject.OnNext(1);
    subject.OnNext(2);
    // On 1, first disposes second before its turn, then self logs and removes itself. That leaves
    // first alone for 2, and its repeated Dispose of second does no harm.
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "self1", "first2"}));
    EXPECT_TRUE(subject.HasObservers());
    first->Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(SubjectTest, ThrowingHandlerIsLoggedAndDeliveryContinues) {
    LogCapture log;
    Subject<int> subject;
    std::vector<int> thrower, other;
    auto a = subject.Subscribe([&](int v) {
        thrower.push_back(v);
        throw std::runtime_error("handler failed");
    });
    auto b = subject.Subscribe([&](int v) { other.push_back(v); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(thrower, (std::vector<int>{1, 2})) << "the failing subscription stays";
    EXPECT_EQ(other, (std::vector<int>{1, 2}));
    // One entry for each value, since the throwing handler is called both times.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log.Contains("handler failed", LogLevel::Exception));
}

TEST_F(SubjectTest, EndOfStreamReachesCurrentAndLaterObservers) {
    struct Case {
        const char* name;
        bool fail;
        std::string expected;
    };
    for (const auto& c : {Case{"completion", false, "completed"}, Case{"error", true, "error boom"}}) {
        Subject<int> subject;
        std::vector<std::string> seen;
        auto record = [&](int v) { seen.push_back(std::to_string(v)); };
        auto onError = [&](std::exception_ptr e) {
            try {
                // An exception_ptr gives no direct access to its exception, so it is rethrown to
                // read the message.
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                seen.push_back(std::string("error ") + ex.what());
            }
        };
        auto onCompleted = [&] { seen.push_back("completed"); };
        auto early = subject.Subscribe(record, onError, onCompleted);
        if (c.fail) subject.OnError(std::make_exception_ptr(std::runtime_error("boom")));
        else subject.OnCompleted();
        // Published after the end, so neither observer may record 5.
        subject.OnNext(5);
        auto late = subject.Subscribe(record, onError, onCompleted);
        // One entry comes from early when the stream ends, the other from late as soon as it
        // subscribes; an error is repeated to it with the same exception text.
        EXPECT_EQ(seen, (std::vector<std::string>{c.expected, c.expected})) << c.name;
        EXPECT_FALSE(subject.HasObservers()) << c.name;
    }
}

TEST_F(SubjectTest, ErrorWithoutHandlerIsLogged) {
    LogCapture log;
    Subject<int> subject;
    // With no error handler given, the error goes to the log as an exception instead of vanishing.
    auto s = subject.Subscribe([](int) {});
    subject.OnError(std::make_exception_ptr(std::runtime_error("unhandled stream error")));
    EXPECT_TRUE(log.Contains("unhandled stream error", LogLevel::Exception));
}

TEST_F(SubjectTest, UnitSubjectAcceptsHandlersWithoutArguments) {
    Subject<Unit> subject;
    int calls = 0;
    auto s = subject.Subscribe([&] { ++calls; });
    subject.OnNext();
    subject.OnNext(Unit{});
    EXPECT_EQ(calls, 2);
}

TEST_F(SubjectTest, DisposeDropsObserversSilently) {
    Subject<int> subject;
    int values = 0, completions = 0;
    auto s = subject.Subscribe([&](int) { ++values; }, [&] { ++completions; });
    // Unlike OnCompleted, this removes the observers without telling them, so both counters stay
    // at 0.
    subject.Dispose();
    subject.OnNext(1);
    EXPECT_EQ(values, 0);
    EXPECT_EQ(completions, 0);
    auto late = subject.Subscribe([&](int) { ++values; }, [&] { ++completions; });
    // This completion belongs to the late observer: a disposed subject completes new subscribers
    // at once.
    EXPECT_EQ(completions, 1);
}
