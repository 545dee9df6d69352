/*
 * Checks which notifications ReactiveCollection publishes for each kind of change, and in what
 * order. CollectionLog subscribes to all five streams and writes them into one list, so the order
 * between streams shows as well as the order within each.
 */
#include "engine/rx/ReactiveCollection.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Rx;

namespace {

// Records every notification of a collection as text, in the order published.
struct CollectionLog {
    std::vector<std::string> lines;
    // Declared after lines and so destroyed before it: the handlers are unsubscribed while the
    // list they write to still exists.
    CompositeDisposable subscriptions;

    // The handlers capture this, so a log has to stay where it was constructed and must not be
    // copied or moved.
    explicit CollectionLog(const ReactiveCollection<std::string>& c) {
        subscriptions.Add(c.ObserveAdd().Subscribe(
            [this](const auto& e) { lines.push_back("add " + std::to_string(e.Index) + " " + e.Value); }));
        subscriptions.Add(c.ObserveRemove().Subscribe(
            [this](const auto& e) { lines.push_back("remove " + std::to_string(e.Index) + " " + e.Value); }));
        subscriptions.Add(c.ObserveReplace().Subscribe([this](const auto& e) {
            lines.push_back("replace " + std::to_string(e.Index) + " " + e.OldValue + ">" + e.NewValue);
        }));
        subscriptions.Add(c.ObserveReset().Subscribe([this] { lines.push_back("reset"); }));
        // Called without an argument, the count stream does not send the current count first, so
        // each list starts with the change itself.
        subscriptions.Add(
            c.ObserveCountChanged().Subscribe([this](int n) { lines.push_back("count " + std::to_string(n)); }));
    }
};

} // namespace

using ReactiveCollectionTest = EngineTest;

TEST_F(ReactiveCollectionTest, PublishesEachChangeInOrder) {
    struct Case {
        const char* name;
        std::function<void(ReactiveCollection<std::string>&)> change;
        std::vector<std::string> expected;
    };
    // Each case starts from {"a", "b"}. Indexes are those of the changed item: Add reports 2, the
    // old size, and removing "b" reports 1, its place before removal. The count follows the
    // change, and replacing leaves it out because the size stays the same.
    const Case cases[] = {
        {"add", [](auto& c) { c.Add("c"); }, {"add 2 c", "count 3"}},
        {"insert", [](auto& c) { c.Insert(0, "z"); }, {"add 0 z", "count 3"}},
        {"remove", [](auto& c) { EXPECT_TRUE(c.Remove("b")); }, {"remove 1 b", "count 1"}},
        {"remove absent", [](auto& c) { EXPECT_FALSE(c.Remove("q")); }, {}},
        {"replace", [](auto& c) { c.SetItem(0, "x"); }, {"replace 0 a>x"}},
        {"clear", [](auto& c) { c.Clear(); }, {"reset", "count 0"}},
        {"clear empty",
         [](auto& c) {
             // The second Clear finds an empty collection: it still publishes a reset, but the
             // count stays 0 and is not repeated.
             c.Clear();
             c.Clear();
         },
         {"reset", "count 0", "reset"}},
    };
    for (const auto& c : cases) {
        ReactiveCollection<std::string> collection({"a", "b"});
        CollectionLog log(collection);
        c.change(collection);
        EXPECT_EQ(log.lines, c.expected) << c.name;
    }
}

TEST_F(ReactiveCollectionTest, CountChangedCanStartWithTheCurrentCount) {
    ReactiveCollection<std::string> collection({"a"});
    std::vector<int> counts;
    auto s = collection.ObserveCountChanged(true).Subscribe([&](int n) { counts.push_back(n); });
    collection.Add("b");
    auto late = collection.ObserveCountChanged(true).Subscribe([&](int n) { counts.push_back(n); });
    // The first subscriber gets 1 on subscribing and 2 from the Add; the late one gets just the
    // current 2.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 2}));
    // Two items make 0 and 1 the valid indexes, so an index equal to the count already throws.
    EXPECT_THROW(collection.RemoveAt(2), ArgumentOutOfRangeException);
}
