/*
 * Checks what stream operators and factories deliver, and when they let go of their source.
 * RecordInto turns values, errors and completion into one list of text, so a single comparison
 * covers both content and order. The table test feeds the same input to each operator, while the
 * later tests look at early endings, errors, throwing functions and disposal.
 */
#include "engine/core/Log.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Rx;

namespace {

// Subscribes to `stream` and records its notifications as text.
template <class T>
DisposablePtr RecordInto(const IObservable<T>& stream, std::vector<std::string>& log) {
    // The handlers keep a reference to log, so the log must outlive the subscription. Errors are
    // recorded without their message.
    return stream.Subscribe([&log](const T& v) { log.push_back(std::to_string(v)); },
                            [&log](std::exception_ptr) { log.push_back("error"); }, [&log] { log.push_back("done"); });
}

} // namespace

using Operators = EngineTest;

TEST_F(Operators, TransformTheValuesOfASubject) {
    struct Case {
        const char* name;
        std::function<Stream<int>(const Subject<int>&)> build;
        std::vector<std::string> expected;
    };
    Subject<int> other; // the second source of Merge; completed after the inputs
    // The input is 1, 2, 2, 3, 4. DistinctUntilChanged drops the second 2 because it equals the
    // value just before it, while Where keeps both. Skip(3) uses up 1, 2, 2 and leaves 3, 4.
    const Case cases[] = {
        {"where", [](auto& s) { return s.Where([](int v) { return v % 2 == 0; }); }, {"2", "2", "4", "done"}},
        {"select",
         [](auto& s) { return s.Select([](int v) { return v * 10; }); },
         {"10", "20", "20", "30", "40", "done"}},
        {"skip", [](auto& s) { return s.Skip(3); }, {"3", "4", "done"}},
        {"take", [](auto& s) { return s.Take(2); }, {"1", "2", "done"}},
        {"first", [](auto& s) { return s.First(); }, {"1", "done"}},
        {"distinct", [](auto& s) { return s.DistinctUntilChanged(); }, {"1", "2", "3", "4", "done"}},
        {"start with", [](auto& s) { return s.StartWith(0); }, {"0", "1", "2", "2", "3", "4", "done"}},
        {"merge waits for both", [&](auto& s) { return s.Merge(other); }, {"1", "2", "2", "3", "4", "done"}},
        {"select to text",
         [](auto& s) {
             // build must return a Stream<int>, so the text is turned back into a number, its
             // length. Each input has one digit, which gives five times 1.
             return s.Select([](int v) { return std::to_string(v); }).Select([](const std::string& t) {
                 return static_cast<int>(t.size());
             });
         },
         {"1", "1", "1", "1", "1", "done"}},
    };
    for (const auto& c : cases) {
        Subject<int> source;
        std::vector<std::string> log;
        auto s = RecordInto(c.build(source), log);
        for (int v : {1, 2, 2, 3, 4}) source.OnNext(v);
        // Take and First have already ended by now; their expected lists hold one "done", so this
        // completion must not add another.
        source.OnCompleted();
        other.OnCompleted();
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(Operators, FactoriesDeliverAtSubscription) {
    std::vector<std::string> log;
    RecordInto(Observable::Return(7), log);
    RecordInto(Observable::Empty<int>(), log);
    RecordInto(Observable::Never<int>(), log);
    int built = 0;
    // The factory runs once per subscription, not once per Defer, so the two subscriptions below
    // see 1 and then 2.
    auto deferred = Observable::Defer([&built] { return Observable::Return(++built); });
    RecordInto(deferred, log);
    RecordInto(deferred, log);
    // Never adds no entry: the two adjacent "done" come from Return(7) and Empty.
    EXPECT_EQ(log, (std::vector<std::string>{"7", "done", "done", "1", "done", "2", "done"}));
}

TEST_F(Operators, TakeEndsTheSourceSubscription) {
    Subject<int> source;
    std::vector<std::string> log;
    auto s = RecordInto(source.Take(1), log);
    source.OnNext(5);
    EXPECT_FALSE(source.HasObservers());

    // A replayed value completes Take during the subscription itself.
    ReactiveProperty<int> property(3);
    // The property replays 3 inside Subscribe, so First completes before its handle is returned.
    // The 4 set next must not reach the log.
    auto t = RecordInto(property.First(), log);
    property.SetValue(4);
    EXPECT_EQ(log, (std::vector<std::string>{"5", "done", "3", "done"}));
}

TEST_F(Operators, FirstOfAnEmptyStreamFailsAndMergeFailsWithEitherSource) {
    std::vector<std::string> log;
    // First needs a value, so an empty source gives an error instead of a plain completion.
    RecordInto(Observable::Empty<int>().First(), log);
    Subject<int> a, b;
    auto s = RecordInto(a.Merge(b), log);
    b.OnError(std::make_exception_ptr(std::runtime_error("b failed")));
    // The error from b has already ended the merged stream and released a, so this value is not
    // recorded.
    a.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"error", "error"}));
    EXPECT_FALSE(a.HasObservers());
}

TEST_F(Operators, ThrowingOperatorFunctionIsLoggedAndOnlyThatValueDropped) {
    LogCapture capture;
    Subject<int> source;
    std::vector<std::string> log;
    auto s = RecordInto(source.Select([](int v) {
        // The exception goes to the engine log, not to the stream's error handler: "error" is
        // absent from the list and 3 still arrives.
        if (v == 2) throw std::runtime_error("selector failed");
        return v;
    }),
                        log);
    for (int v : {1, 2, 3}) source.OnNext(v);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(capture.Contains("selector failed", LogLevel::Exception));
}

TEST_F(Operators, DisposedChainStopsDelivering) {
    Subject<int> source;
    std::vector<std::string> log;
    auto s = RecordInto(source.Where([](int) { return true; }).Select([](int v) { return v + 1; }), log);
    source.OnNext(1);
    // Disposing the outer handle works back through Select and Where to the source. The recorded
    // "2" is the first input plus one; a leaked second input would show up as "3".
    s->Dispose();
    source.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"2"}));
    EXPECT_FALSE(source.HasObservers());
}
