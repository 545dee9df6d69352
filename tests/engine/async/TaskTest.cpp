/*
 * Checks how coroutine tasks pass on results, failures and cancellation, with no frames or worker
 * threads involved. A test keeps a TaskCompletionSource as a gate, starts coroutines that run at
 * once up to their first unfinished await, and then completes the source by hand. The waiting
 * coroutines resume inside that TrySet call, so the checks can follow it directly. WhenAny and
 * WhenAll are driven the same way, with the order of completion chosen by the test.
 */
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAny.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Async;

namespace {

// `source` is a copy that shares its state with the caller's, so completing the caller's source
// resumes this coroutine. `steps` must outlive the task.
Task<int> AwaitValue(TaskCompletionSource<int> source, std::vector<std::string>* steps) {
    steps->push_back("started");
    const int value = co_await source.GetTask();
    steps->push_back("resumed");
    co_return value * 2;
}

Task<int> AddOne(Task<int> inner) { co_return co_await inner + 1; }

// The error comes in as an exception_ptr, so one coroutine can end as Faulted or as Canceled,
// depending on the type rethrown.
Task<void> FailAfter(TaskCompletionSource<void> gate, std::exception_ptr error) {
    co_await gate.GetTask();
    std::rethrow_exception(error);
}

// Turns the way `inner` ended into text. Handlers are tried in order, so cancellation is picked
// out before the general handler; "none" is reached only when `inner` succeeds.
Task<std::string> CatchFrom(Task<void> inner) {
    try {
        co_await inner;
    } catch (const OperationCanceledException&) {
        co_return "canceled";
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "none";
}

Task<std::unique_ptr<int>> MakeOwned(TaskCompletionSource<void> gate) {
    co_await gate.GetTask();
    co_return std::make_unique<int>(7);
}

Task<int> TakeOwned(Task<std::unique_ptr<int>> inner) {
    // A unique_ptr cannot be copied, so this compiles only if the await gives up ownership of the
    // result.
    auto owned = co_await inner;
    co_return *owned;
}

Task<void> ThrowAtOnce() {
    throw std::runtime_error("before any suspension");
    // Never reached, but its presence makes the function a coroutine. Without it the throw would
    // go straight to the caller instead of into the task.
    co_return;
}

} // namespace

using TaskTest = EngineTest;

TEST_F(TaskTest, RunsEagerlyAndPassesResultsThroughAwaitChains) {
    std::vector<std::string> steps;
    TaskCompletionSource<int> source;
    auto doubled = AwaitValue(source, &steps);
    auto chained = AddOne(doubled);

    EXPECT_EQ(steps, (std::vector<std::string>{"started"}));
    EXPECT_FALSE(chained.IsCompleted());
    // Asking an unfinished task for its result throws rather than blocking.
    EXPECT_THROW(chained.Result(), InvalidOperationException);

    // This one call runs the whole chain: AwaitValue resumes with 20 and returns 40, which resumes
    // AddOne and gives 41.
    source.TrySetResult(20);
    EXPECT_EQ(steps, (std::vector<std::string>{"started", "resumed"}));
    ASSERT_TRUE(chained.IsCompletedSuccessfully());
    EXPECT_EQ(doubled.Result(), 40);
    EXPECT_EQ(chained.Result(), 41);
}

TEST_F(TaskTest, FailureAndCancellationReachTheAwaiterWithTheirKind) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        TaskStatus status;
        std::string seen;
    };
    const Case cases[] = {
        {"failure", std::make_exception_ptr(std::runtime_error("boom")), TaskStatus::Faulted, "caught boom"},
        {"cancellation", std::make_exception_ptr(OperationCanceledException()), TaskStatus::Canceled, "canceled"},
    };
    // Both coroutines are suspended before the gate opens, so the error has to travel from
    // FailAfter through its task into CatchFrom. The status is checked as well as the text,
    // because it must follow from the exception's type.
    for (const auto& c : cases) {
        TaskCompletionSource<void> gate;
        auto failing = FailAfter(gate, c.error);
        auto observer = CatchFrom(failing);
        gate.TrySetResult();
        EXPECT_EQ(failing.Status(), c.status) << c.name;
        EXPECT_EQ(observer.Result(), c.seen) << c.name;
    }
}

TEST_F(TaskTest, ThrowBeforeFirstSuspensionFaultsTheTaskInsteadOfTheCaller) {
    Task<void> task;
    EXPECT_NO_THROW(task = ThrowAtOnce());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, MoveOnlyResultsAreHandedToTheAwaiter) {
    TaskCompletionSource<void> gate;
    // The inner task is a temporary; the coroutine's own parameter keeps it alive until the gate
    // opens.
    auto total = TakeOwned(MakeOwned(gate));
    gate.TrySetResult();
    EXPECT_EQ(total.Result(), 7);
}

using TaskCompletionSourceTest = EngineTest;

TEST_F(TaskCompletionSourceTest, FirstOutcomeWins) {
    enum class Step { Result, Error, Cancel };
    struct Case {
        std::vector<Step> steps;
        TaskStatus status;
    };
    // Each row puts a different outcome first. The status must match that first step, and the two
    // later steps must be refused.
    const Case cases[] = {
        {{Step::Result, Step::Error, Step::Cancel}, TaskStatus::Succeeded},
        {{Step::Error, Step::Result, Step::Cancel}, TaskStatus::Faulted},
        {{Step::Cancel, Step::Error, Step::Result}, TaskStatus::Canceled},
    };
    for (const auto& c : cases) {
        TaskCompletionSource<int> source;
        std::vector<bool> accepted;
        for (auto step : c.steps) {
            switch (step) {
            case Step::Result: accepted.push_back(source.TrySetResult(5)); break;
            case Step::Error:
                accepted.push_back(source.TrySetException(std::make_exception_ptr(std::runtime_error("x"))));
                break;
            case Step::Cancel: accepted.push_back(source.TrySetCanceled()); break;
            }
        }
        // The TrySet calls report a refused outcome by returning false, not by throwing.
        EXPECT_EQ(accepted, (std::vector<bool>{true, false, false}));
        EXPECT_EQ(source.GetTask().Status(), c.status);
    }
}

TEST_F(TaskTest, ForgetLogsFailuresAndIgnoresCancellation) {
    // Created before the tasks, because a task that has failed already is logged inside the Forget
    // call itself.
    LogCapture log;
    TaskCompletionSource<void> failing, canceled;
    // These two are still pending when forgotten, one through the member and one through the free
    // function, so their outcomes arrive later.
    failing.GetTask().Forget();
    Forget(canceled.GetTask());
    Task<void>::FromException(std::make_exception_ptr(std::runtime_error("already failed"))).Forget();
    EXPECT_TRUE(log.Contains("already failed", LogLevel::Exception));

    failing.TrySetException(std::make_exception_ptr(std::runtime_error("late failure")));
    canceled.TrySetCanceled();
    EXPECT_TRUE(log.Contains("late failure", LogLevel::Exception));
    // Two entries for three forgotten tasks: the canceled one adds none.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
}

TEST_F(TaskTest, ThrowingContinuationIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    TaskCompletionSource<void> source;
    int ran = 0;
    // The exception must not escape from TrySetResult below either, as it would then end the test.
    source.GetTask().ContinueWith([] { throw std::runtime_error("continuation failed"); });
    source.GetTask().ContinueWith([&] { ++ran; });
    source.TrySetResult();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("continuation failed", LogLevel::Exception));
}

using WhenAnyTest = EngineTest;

TEST_F(WhenAnyTest, ReportsTheFirstTaskToComplete) {
    TaskCompletionSource<int> a;
    TaskCompletionSource<void> b, c;
    // Tasks of different result types can race because the result is the winner's index, not its
    // value. Here `c` finishes first and gives 2; `a` finishing later changes nothing.
    auto race = WhenAny(a.GetTask(), b.GetTask(), c.GetTask());
    EXPECT_FALSE(race.IsCompleted());
    c.TrySetResult();
    a.TrySetResult(1);
    EXPECT_EQ(race.Result(), 2);

    // Among tasks complete already, the first in argument order wins.
    auto done = WhenAny(std::vector<Task<void>>{TaskCompletionSource<void>().GetTask(), Task<void>::CompletedTask(),
                                                Task<void>::CompletedTask()});
    // Index 0 is still pending and 1 and 2 are complete, so the result is 1.
    EXPECT_EQ(done.Result(), 1);
    // With no tasks there can be no winner, so the call itself throws instead of returning a task.
    EXPECT_THROW(WhenAny(std::vector<Task<void>>{}), ArgumentException);
}

TEST_F(WhenAnyTest, FailsOrCancelsLikeAFailedWinner) {
    // `slow` is never completed and takes part in both races, so each outcome can come only from
    // the other task.
    TaskCompletionSource<void> slow, failing;
    auto faulted = WhenAny(slow.GetTask(), failing.GetTask());
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_TRUE(faulted.IsFaulted());

    auto canceled = WhenAny(slow.GetTask(), Task<void>::FromCanceled());
    EXPECT_TRUE(canceled.IsCanceled());
}

using WhenAllTest = EngineTest;

TEST_F(WhenAllTest, WaitsForEveryTaskThenRethrowsTheFirstFailure) {
    TaskCompletionSource<void> first, second;
    TaskCompletionSource<int> third;
    auto all = WhenAll(first.GetTask(), second.GetTask(), third.GetTask());
    second.TrySetException(std::make_exception_ptr(std::runtime_error("second failed")));
    first.TrySetResult();
    // A failure does not end the wait early: `second` has failed and `first` is done, but `third`
    // is still pending.
    EXPECT_FALSE(all.IsCompleted());
    third.TrySetResult(3);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), std::runtime_error);
}
