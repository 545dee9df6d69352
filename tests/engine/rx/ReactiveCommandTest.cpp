/*
 * Checks that a ReactiveCommand passes a call on to its subscribers only while it may execute, and
 * reports the outcome through the result of Execute.
 */
#include "engine/rx/ReactiveCommand.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine::Rx;

using ReactiveCommandTest = EngineTest;

TEST_F(ReactiveCommandTest, ExecutesOnlyWhileItsSourceAllows) {
    ReactiveProperty<bool> ready(false);
    ReactiveCommand<int> command(ready, false);
    std::vector<int> executed;
    std::vector<bool> canExecute;
    auto s = command.Subscribe([&](int v) { executed.push_back(v); });
    auto c = command.CanExecute().Subscribe([&](bool v) { canExecute.push_back(v); });

    // A refused call is dropped, not queued: 1 does not turn up once ready becomes true.
    EXPECT_FALSE(command.Execute(1));
    ready.SetValue(true);
    EXPECT_TRUE(command.Execute(2));
    ready.SetValue(false);
    EXPECT_FALSE(command.Execute(3));
    EXPECT_EQ(executed, (std::vector<int>{2}));
    // The leading false is the state at subscription; the other two follow the changes of ready.
    EXPECT_EQ(canExecute, (std::vector<bool>{false, true, false}));
}

TEST_F(ReactiveCommandTest, UnitCommandExecutesWithoutPayloadUntilDisposed) {
    ReactiveCommand<> command;
    int executed = 0, completed = 0;
    auto s = command.Subscribe([&] { ++executed; }, [&] { ++completed; });
    EXPECT_TRUE(command.Execute());
    // Dispose completes the subscribers, and from then on Execute returns false.
    command.Dispose();
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(completed, 1);
}
