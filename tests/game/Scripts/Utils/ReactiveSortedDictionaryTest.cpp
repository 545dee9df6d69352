/*
 * Checks a sorted dictionary that publishes its changes as separate streams for add, remove,
 * replace, reset and count. A log helper subscribes to all five and writes each notification as a
 * line of text into one list, so the tests can compare the order across streams as well as the
 * content. Other tests cover key order, wrapping an existing inner dictionary, and what observers
 * see when the dictionary is disposed, including a disposal interrupted by an observer that
 * throws. Entries added before observing serve as set-up and never appear in the log.
 */
#include "Scripts/Utils/RivuletUtils.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Rx;
using Dictionary = Utils::ReactiveSortedDictionary<int, std::string>;

namespace {

// Records every notification of a dictionary as text, in the order published.
struct DictionaryLog {
    // Shared by all the streams, so the position of a line shows when it came relative to those of
    // other streams.
    std::vector<std::string> lines;
    CompositeDisposable subscriptions;

    // The handlers capture this, so the log must stay at its address while subscribed. The order
    // of the subscriptions matters too: on a disposed dictionary each one completes at once, so
    // the "done" lines appear in exactly this order.
    void Observe(const Dictionary& d) {
        subscriptions.Add(d.ObserveAdd().Subscribe(
            [this](const auto& e) { lines.push_back("add " + std::to_string(e.Key) + "=" + e.Value); },
            [this] { lines.push_back("add done"); }));
        subscriptions.Add(d.ObserveRemove().Subscribe(
            [this](const auto& e) { lines.push_back("remove " + std::to_string(e.Key) + "=" + e.Value); },
            [this] { lines.push_back("remove done"); }));
        subscriptions.Add(d.ObserveReplace().Subscribe(
            [this](const auto& e) {
                lines.push_back("replace " + std::to_string(e.Key) + " " + e.OldValue + ">" + e.NewValue);
            },
            [this] { lines.push_back("replace done"); }));
        subscriptions.Add(d.ObserveReset().Subscribe([this] { lines.push_back("reset"); },
                                                     [this] { lines.push_back("reset done"); }));
        // False asks for changes only. With true, each log would begin with the count at
        // subscription, such as "count 2".
        subscriptions.Add(
            d.ObserveCountChanged(false).Subscribe([this](int n) { lines.push_back("count " + std::to_string(n)); },
                                                   [this] { lines.push_back("count done"); }));
    }
};

// A hand-written observer whose completion handler fails (outside any lambda boundary).
struct ThrowingOnCompleted final : IObserver<int> {
    void OnNext(const int&) override {}
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override { throw std::runtime_error("completion failed"); }
};

} // namespace

using ReactiveSortedDictionaryTest = EngineTest;

TEST_F(ReactiveSortedDictionaryTest, EachChangePublishesItsNotificationsInOrder) {
    struct Case {
        const char* name;
        // Runs on a dictionary that already holds 1=a and 2=b.
        std::function<void(Dictionary&)> change;
        std::vector<std::string> expected;
    };
    // From two entries, "count 3" means one was added and "count 1" that one was removed.
    // Overwriting a value publishes no count, because the number of entries stays the same.
    const Case cases[] = {
        {"indexer write, new key", [](auto& d) { d.Set(3, "c"); }, {"add 3=c", "count 3"}},
        {"indexer write, existing key", [](auto& d) { d.Set(1, "z"); }, {"replace 1 a>z"}},
        {"add", [](auto& d) { d.Add(0, "o"); }, {"add 0=o", "count 3"}},
        {"pair add",
         [](auto& d) {
             // The braces select the overload that takes a key and value as one pair.
             d.Add({5, "e"});
         },
         {"add 5=e", "count 3"}},
        {"add existing key fails silently for observers",
         [](auto& d) { EXPECT_THROW(d.Add(2, "x"), ArgumentException); },
         {}},
        {"remove", [](auto& d) { EXPECT_TRUE(d.Remove(1)); }, {"remove 1=a", "count 1"}},
        {"remove absent key", [](auto& d) { EXPECT_FALSE(d.Remove(9)); }, {}},
        {"pair remove, right value",
         [](auto& d) {
             EXPECT_TRUE(d.Remove({2, "b"}));
         },
         {"remove 2=b", "count 1"}},
        {"pair remove, other value",
         [](auto& d) {
             EXPECT_FALSE(d.Remove({2, "x"}));
         },
         {}},
        {"clear", [](auto& d) { d.Clear(); }, {"reset", "count 0"}},
        {"clear when empty",
         [](auto& d) {
             d.Clear();
             // The second call still publishes a reset, but no count, since the count was already
             // 0.
             d.Clear();
         },
         {"reset", "count 0", "reset"}},
    };
    for (const auto& c : cases) {
        // Each case gets its own dictionary, filled before the log subscribes so that the set-up
        // leaves no lines.
        Dictionary dictionary;
        dictionary.Add(1, "a");
        dictionary.Add(2, "b");
        DictionaryLog log;
        log.Observe(dictionary);
        c.change(dictionary);
        EXPECT_EQ(log.lines, c.expected) << c.name;
    }
    Dictionary dictionary;
    dictionary.Add(2, "b");
    // The table only shows that a mismatched pair returns false and publishes nothing; this part
    // checks the stored entry itself.
    EXPECT_FALSE(dictionary.Remove({2, "x"}));
    EXPECT_EQ(dictionary[2], "b") << "the pair remove with another value leaves the entry";
    // Reading an absent key throws, unlike std::map, whose operator[] would insert a default
    // value.
    EXPECT_THROW(dictionary[7], KeyNotFoundException);
}

TEST_F(ReactiveSortedDictionaryTest, ChangesBeforeTheFirstObserveAreNeverDelivered) {
    Dictionary dictionary;
    dictionary.Add(1, "a");
    std::vector<int> added;
    auto s = dictionary.ObserveAdd().Subscribe([&](const auto& e) { added.push_back(e.Key); });
    dictionary.Add(2, "b");
    EXPECT_EQ(added, (std::vector<int>{2}));
}

TEST_F(ReactiveSortedDictionaryTest, CountChangedCanStartWithTheCountAtSubscription) {
    Dictionary dictionary;
    dictionary.Add(1, "a");
    // Made while the count is 1 but subscribed when it is 2. The first value seen is 2, so the
    // starting count is read at subscription and not when the stream is made.
    auto counts = dictionary.ObserveCountChanged(true);
    dictionary.Add(2, "b");
    std::vector<int> seen;
    auto s = counts.Subscribe([&](int n) { seen.push_back(n); });
    dictionary.Remove(1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST_F(ReactiveSortedDictionaryTest, KeysComeInComparerOrderWhateverTheInsertionOrder) {
    Dictionary ascending;
    for (int key : {5, 1, 4, 2}) ascending.Set(key, std::to_string(key));
    EXPECT_EQ(ascending.Keys(), (std::vector<int>{1, 2, 4, 5}));
    std::vector<int> enumerated;
    for (const auto& [key, value] : ascending) enumerated.push_back(key);
    EXPECT_EQ(enumerated, ascending.Keys());
    EXPECT_EQ(ascending.Values(), (std::vector<std::string>{"1", "2", "4", "5"}));

    // The comparer is an object passed to the constructor, so the order can be chosen at run time.
    // Here a > b puts the larger key first.
    Utils::ReactiveSortedDictionary<int, int, std::function<bool(int, int)>> descending(
        [](int a, int b) { return a > b; });
    for (int key : {5, 1, 4, 2}) descending.Add(key, key);
    EXPECT_EQ(descending.Keys(), (std::vector<int>{5, 4, 2, 1}));
}

TEST_F(ReactiveSortedDictionaryTest, WrapsTheGivenDictionaryItself) {
    auto inner = std::make_shared<Dictionary::InnerDictionary>();
    Dictionary dictionary(inner);
    DictionaryLog log;
    log.Observe(dictionary);
    (*inner)[3] = "direct";
    // The direct write to the inner map above bypasses the wrapper: it publishes nothing, yet it
    // is counted, so this add reports "count 2".
    dictionary.Add(1, "a");
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(inner->size(), 2u);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"add 1=a", "count 2"}));
}

TEST_F(ReactiveSortedDictionaryTest, DisposeCompletesObserversInOrderAndLaterStreamsCompleteAtOnce) {
    Dictionary dictionary;
    DictionaryLog log;
    log.Observe(dictionary);
    dictionary.Dispose();
    // A second Dispose must add no further lines.
    dictionary.Dispose();
    // Dispose completes the count stream first and the replace stream last, which is not the order
    // of subscription.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"count done", "reset done", "add done", "remove done", "replace done"}));

    log.lines.clear();
    // Observing after disposal gives only completions, now in the order in which Observe
    // subscribes.
    log.Observe(dictionary);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"add done", "remove done", "replace done", "reset done", "count done"}));
    bool countCompleted = false;
    auto s = dictionary.ObserveCountChanged(true).Subscribe([](int) { FAIL() << "no value after dispose"; },
                                                            [&] { countCompleted = true; });
    EXPECT_TRUE(countCompleted);

    // Disposal ends the notifications, not the storage: the entry is kept and readable, and the
    // log stays at its five lines.
    dictionary.Add(1, "a");
    EXPECT_EQ(dictionary[1], "a");
    EXPECT_EQ(log.lines.size(), 5u);
}

TEST_F(ReactiveSortedDictionaryTest, FailingCompletionLeavesDisposeAtOnceButDropsItsSubject) {
    Dictionary dictionary;
    // The count stream is the first one completed by Dispose, so this observer throws before the
    // reset stream has its turn.
    auto failing = dictionary.ObserveCountChanged(false).Subscribe(std::make_shared<ThrowingOnCompleted>());
    std::vector<std::string> log;
    auto reset = dictionary.ObserveReset().Subscribe([](Unit) {}, [&] { log.push_back("reset done"); });
    std::vector<int> counts;
    auto s = dictionary.ObserveCountChanged(false).Subscribe([&](int n) { counts.push_back(n); });

    EXPECT_THROW(dictionary.Dispose(), std::runtime_error);
    EXPECT_TRUE(log.empty()) << "later subjects are not completed";

    // The count subject was dropped: a new one is created; the dictionary is not marked disposed.
    auto fresh = dictionary.ObserveCountChanged(false).Subscribe([&](int n) { counts.push_back(n * 100); });
    dictionary.Add(1, "a");
    // The new subscriber turns count 1 into 100. A plain 1 would mean that the earlier subscriber
    // was still attached to the dropped subject.
    EXPECT_EQ(counts, (std::vector<int>{100}));

    // The first attempt did not mark the dictionary as disposed, so this call does the work again.
    // The throwing observer went with its subject, and the reset stream now completes.
    dictionary.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"reset done"}));
}
