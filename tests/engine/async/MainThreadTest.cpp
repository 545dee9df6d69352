/*
 * Checks how work and coroutines get back from other threads to the thread that runs the frames.
 * Workers add to the main-thread queue, and RunFrame, called on the test's own thread, empties it,
 * so a test decides when posted work runs. Thread ids noted inside a lambda or coroutine are then
 * compared with the test's id. A promise holds the worker back where a check must come before it
 * finishes.
 */
#include "engine/async/MainThread.h"
#include "engine/async/ManualFrames.h"
#include "engine/async/RunOnWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Engine;
using namespace Engine::Async;
using TestFrames::RunFrame;

namespace {

// Runs frames until `done` holds; the bound only keeps a broken build from hanging.
template <class F>
bool RunFramesUntil(F done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
        RunFrame(0.016f);
        // The frame length moves only the manual clock; this real sleep gives a worker time to
        // finish. 20000 rounds come to at least 4 seconds.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

// Waits (without running frames) until a worker has posted to the main-thread queue.
bool WaitForPost() {
    // No frame may run here, since it would empty the queue before the count is seen.
    for (int i = 0; i < 20000 && MainThread::PendingCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return MainThread::PendingCount() > 0;
}

// The id is read after the await, so it names the thread that resumed the coroutine. `resumedOn`
// must stay valid until then.
Task<int> AwaitOnMain(Task<int> work, std::thread::id* resumedOn) {
    const int value = co_await work;
    *resumedOn = std::this_thread::get_id();
    co_return value;
}

Task<void> HopToMain(std::thread::id* startedOn, std::thread::id* resumedOn) {
    *startedOn = std::this_thread::get_id();
    co_await SwitchToMainThread();
    *resumedOn = std::this_thread::get_id();
}

} // namespace

using MainThreadQueue = TestFrames::FrameLoopTest;

TEST_F(MainThreadQueue, PostsFromAWorkerRunAtTheNextFrameStartInOrder) {
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            MainThread::Post([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    // After join() all three posts are in the queue, so an empty `ran` shows that posting alone
    // runs nothing.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(MainThread::PendingCount(), 3u);

    RunFrame(0.016f);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadQueue, ActionPostedWhileDrainingRunsNextFrame) {
    int runs = 0;
    MainThread::Post([&] {
        ++runs;
        MainThread::Post([&] { ++runs; });
    });
    RunFrame(0.016f);
    // The inner action waits for the second frame, so an action that posts itself again cannot
    // keep one frame from ending.
    EXPECT_EQ(runs, 1);
    RunFrame(0.016f);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueue, RunOnWorkerResumesOnTheMainThreadWithTheResult) {
    std::promise<void> release;
    auto released = release.get_future().share();
    std::thread::id workedOn, resumedOn;
    auto task = AwaitOnMain(RunOnWorker([released, &workedOn] {
                                released.wait();
                                workedOn = std::this_thread::get_id();
                                return 42;
                            }),
                            &resumedOn);
    // The worker is still blocked on `released`, so this frame has no result to deliver.
    RunFrame(0.016f);
    EXPECT_FALSE(task.IsCompleted());
    release.set_value();

    ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result(), 42);
    EXPECT_NE(workedOn, std::this_thread::get_id());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(MainThreadQueue, RunOnWorkerPassesTheWorkersException) {
    // Without `-> int` the result type would be deduced as void, as the lambda has no return
    // statement.
    auto task = RunOnWorker([]() -> int { throw std::runtime_error("network down"); });
    ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(MainThreadQueue, CancelingRunOnWorkerEndsTheTaskAtOnceAndDropsTheLateResult) {
    CancellationSource source;
    std::promise<void> release;
    auto released = release.get_future().share();
    auto task = RunOnWorker([released] { released.wait(); }, source.Token());
    source.Cancel();
    // The worker is still waiting here, so the cancellation cannot depend on its ending.
    EXPECT_TRUE(task.IsCanceled());

    release.set_value();
    // The worker's completion still arrives and is ignored.
    ASSERT_TRUE(WaitForPost());
    RunFrame(0.016f);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(source.Token().RegistrationCount(), 0u);
}

TEST_F(MainThreadQueue, RunOnWorkerLeavesNoRegistrationOnItsToken) {
    CancellationSource owner;
    auto task = RunOnWorker([] { return 1; }, owner.Token());
    // This holds even if the worker is done already, because its completion needs a frame and none
    // has run.
    EXPECT_EQ(owner.Token().RegistrationCount(), 1u);
    ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(owner.Token().RegistrationCount(), 0u);
}

TEST_F(MainThreadQueue, SwitchToMainThreadMovesACoroutineOffAWorker) {
    std::thread::id startedOn, resumedOn;
    Task<void> task;
    // The coroutine outlives the thread that started it. join() also makes the assignment to
    // `task` visible to the checks below.
    std::thread worker([&] { task = HopToMain(&startedOn, &resumedOn); });
    worker.join();
    EXPECT_FALSE(task.IsCompleted());
    RunFrame(0.016f);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NE(startedOn, std::this_thread::get_id());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}
