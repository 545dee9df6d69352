/*
 * Checks how ReactiveProperty replays its value to new subscribers and when a set notifies them.
 * The tests record what the handlers receive and compare it with the stored value, which can
 * differ from the last one delivered after a nested set or after Dispose.
 */
#include "engine/rx/ReactiveProperty.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Rx;

using ReactivePropertyTest = EngineTest;

TEST_F(ReactivePropertyTest, ReplaysTheCurrentValueThenNotifiesOnlyChanges) {
    ReactiveProperty<int> health(100);
    std::vector<int> seen;
    auto s = health.Subscribe([&](int v) { seen.push_back(v); });
    health.SetValue(100);
    health.SetValue(80);
    health.SetValue(80);
    health.SetValueAndForceNotify(80);
    // 100 is the replay, the first 80 a change and the second 80 the forced notification; the two
    // sets to an equal value add nothing.
    EXPECT_EQ(seen, (std::vector<int>{100, 80, 80}));
    EXPECT_EQ(health.Value(), 80);
}

TEST_F(ReactivePropertyTest, DefaultHoldsAValueInitialisedValue) {
    ReactiveProperty<bool> flag;
    std::vector<bool> seen;
    auto s = flag.Subscribe([&](bool v) { seen.push_back(v); });
    EXPECT_TRUE(flag.HasValue());
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(ReactivePropertyTest, WithoutAValueNothingIsReplayedUntilTheFirstSet) {
    // With nullopt the property starts with no value at all, unlike the default constructor, which
    // holds T{}.
    ReactiveProperty<std::string> name(std::nullopt);
    const IReadOnlyReactiveProperty<std::string>& view = name;
    std::vector<std::string> seen;
    auto s = view.Subscribe([&](const std::string& v) { seen.push_back(v); });
    EXPECT_FALSE(view.HasValue());
    EXPECT_THROW(view.Value(), InvalidOperationException);
    name.SetValue("");
    EXPECT_EQ(seen, (std::vector<std::string>{""})) << "the first value notifies even when it equals T{}";
    EXPECT_TRUE(view.HasValue());
}

TEST_F(ReactivePropertyTest, SettingFromAHandlerNotifiesEveryoneOfBothValuesInOrder) {
    ReactiveProperty<int> value(0);
    std::vector<std::string> log;
    auto clamp = value.Subscribe([&](int v) {
        log.push_back("clamp " + std::to_string(v));
        // This set runs inside the delivery of 15, so 10 reaches both handlers before view gets
        // 15. The nested call ends there, since 10 > 10 is false. A handler that needs the latest
        // state must read Value(), as its argument can be older.
        if (v > 10) value.SetValue(10);
    });
    auto view = value.Subscribe([&](int v) { log.push_back("view " + std::to_string(v)); });
    // Removes the replayed 0 that each subscription has logged.
    log.clear();
    value.SetValue(15);
    EXPECT_EQ(log, (std::vector<std::string>{"clamp 15", "clamp 10", "view 10", "view 15"}));
    EXPECT_EQ(value.Value(), 10);
}

TEST_F(ReactivePropertyTest, DisposeCompletesSubscribersAndLaterOnes) {
    ReactiveProperty<int> value(1);
    int completions = 0;
    std::vector<int> seen;
    auto s = value.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
    value.Dispose();
    // The value is still stored after Dispose, but nobody is notified. The late subscriber below
    // gets its completion without a replay of 2.
    value.SetValue(2);
    auto late = value.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(value.Value(), 2);
}
