// Behaviour shared by the binary heap and the mapped binary heap: errors, storage order, tie rules,
// removal of exactly the given element, and walks over a changing queue.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Plugins/PriorityQueues/BinaryPriorityQueue.h"
#include "Plugins/PriorityQueues/MappedBinaryPriorityQueue.h"
#include "support/EngineTest.h"

using namespace PriorityQueues;

namespace {

// Runs the call and returns a copy of the expected error, so its message and fields can be
// checked. An error of another type passes through. The throw at the end lies outside the try
// block, so it cannot be caught here as an E.
template <class E, class F>
E CatchError(F&& call) {
    try {
        call();
    } catch (const E& error) {
        return error;
    }
    throw std::logic_error("expected error was not raised");
}

/// Opens the subclass-only members of a queue to the tests.
template <class Queue>
class Probe : public Queue {
public:
    using Queue::Heap;
    using Queue::IsHeapInvariantMaintained;
    using Queue::Queue;
    using Queue::RemoveAt;
};

// Items with equal rank stay distinguishable by name, which makes tie rules visible.
struct Item {
    int Rank;
    std::string Name;
};
using ItemPtr = std::shared_ptr<Item>;

// Gives -1, 0 or 1 without subtracting the values, which could overflow for large ints of opposite
// sign. For 3 and 1 it is 1 - 0 = 1.
int CompareInts(const int& a, const int& b) { return (a > b) - (a < b); }
// The name is ignored, so two items of one rank compare as equal although they are different
// objects.
int CompareItems(const ItemPtr& a, const ItemPtr& b) { return CompareInts(a->Rank, b->Rank); }

ItemPtr MakeItem(int rank, std::string name) { return std::make_shared<Item>(Item{rank, std::move(name)}); }

// Collects the elements in iteration order, which is the storage order of the heap and in general
// not sorted.
template <class Queue>
std::vector<int> Walk(const Queue& queue) {
    std::vector<int> values;
    for (int value : queue) values.push_back(value);
    return values;
}

template <class Queue>
std::vector<std::string> Names(const Queue& queue) {
    std::vector<std::string> names;
    for (const ItemPtr& item : queue) names.push_back(item->Name);
    return names;
}

// Empties the queue it is given, so a check of the storage has to come first.
template <class Queue>
std::vector<int> DrainInts(Queue& queue) {
    std::vector<int> values;
    while (!queue.IsEmpty()) values.push_back(queue.Dequeue());
    return values;
}

// Wraps a class template in a plain type, since a typed test list takes types only. The fixture
// picks Queue<int> or Queue<ItemPtr> from it.
struct BinaryKind {
    template <class T>
    using Queue = Probe<BinaryPriorityQueue<T>>;
};
struct MappedKind {
    template <class T>
    using Queue = Probe<MappedBinaryPriorityQueue<T>>;
};

template <class Kind>
class BinaryQueuesTest : public EngineTest {
protected:
    using IntQueue = typename Kind::template Queue<int>;
    using ItemQueue = typename Kind::template Queue<ItemPtr>;
};

using QueueKinds = ::testing::Types<BinaryKind, MappedKind>;
// Gives the two instantiations readable names in the test output in place of their index.
class KindNames {
public:
    template <class Kind>
    static std::string GetName(int) {
        return std::is_same_v<Kind, BinaryKind> ? "Binary" : "Mapped";
    }
};
TYPED_TEST_SUITE(BinaryQueuesTest, QueueKinds, KindNames);

TYPED_TEST(BinaryQueuesTest, EmptyQueueRefusesPeekAndDequeueAndStaysEmpty) {
    typename TestFixture::IntQueue queue(CompareInts);

    EXPECT_STREQ(CatchError<Engine::InvalidOperationException>([&] { queue.Peek(); }).what(), "Queue is empty");
    EXPECT_STREQ(CatchError<Engine::InvalidOperationException>([&] { queue.Dequeue(); }).what(), "Queue is empty");
    // Both refusals must come before any change: a count lowered too early would show here as -1.
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Count(), 0);
}

TYPED_TEST(BinaryQueuesTest, NullIsRefusedByEnqueueAndContainsAndNotFoundByRemove) {
    typename TestFixture::ItemQueue queue(CompareItems);
    queue.Enqueue(MakeItem(1, "A"));

    EXPECT_EQ(CatchError<Engine::ArgumentNullException>([&] { queue.Enqueue(nullptr); }).ParamName, "element");
    EXPECT_EQ(CatchError<Engine::ArgumentNullException>([&] { queue.Contains(nullptr); }).ParamName, "element");
    // Remove treats null as an element that is not there and returns false, while the two calls
    // above raise an error.
    EXPECT_FALSE(queue.Remove(nullptr));
    EXPECT_EQ(Names(queue), std::vector<std::string>{"A"});
}

TYPED_TEST(BinaryQueuesTest, RemoveAtOutsideTheStorageIsRefusedAndChangesNothing) {
    typename TestFixture::IntQueue queue(CompareInts);
    for (int value : {3, 1, 2}) queue.Enqueue(value);

    // The nearest invalid index on either side: -1 and, with three elements, 3. The storage is
    // compared after each one, so a failed call may not move anything.
    for (int index : {-1, queue.Count()}) {
        SCOPED_TRACE(index);
        const auto error = CatchError<Engine::ArgumentOutOfRangeException>([&] { queue.RemoveAt(index); });
        EXPECT_EQ(error.ParamName, "index");
        EXPECT_EQ(error.ActualValue, std::to_string(index));
        EXPECT_EQ(queue.Heap, (std::vector<int>{1, 3, 2}));
    }
}

TYPED_TEST(BinaryQueuesTest, EnqueueSwimsAndDequeueServesAscending) {
    typename TestFixture::IntQueue queue(CompareInts);
    for (int value : {3, 1, 2}) queue.Enqueue(value);

    // 3 goes in first, 1 rises above it to give {1, 3}, and 2 stays at index 2 because its parent
    // 1 is lower. Serving sorts, the storage does not.
    EXPECT_EQ(queue.Heap, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Walk(queue), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(DrainInts(queue), (std::vector<int>{1, 2, 3}));
}

TYPED_TEST(BinaryQueuesTest, CollectionIsHeapifiedBottomUp) {
    typename TestFixture::IntQueue queue(std::vector<int>{5, 4, 3, 2, 1}, CompareInts);

    // Starting at the last parent, 4 changes places with 1, giving {5, 1, 3, 2, 4}. Then 5 sinks
    // below 1 and below 2. Enqueuing the same values one by one would end in {1, 2, 4, 5, 3}, so
    // the result shows which way was taken.
    EXPECT_EQ(queue.Heap, (std::vector<int>{1, 2, 3, 5, 4}));
    EXPECT_EQ(Walk(queue), (std::vector<int>{1, 2, 3, 5, 4}));
    EXPECT_EQ(DrainInts(queue), (std::vector<int>{1, 2, 3, 4, 5}));
}

TYPED_TEST(BinaryQueuesTest, OfTwoEqualElementsTheLaterIsServedFirst) {
    typename TestFixture::ItemQueue queue(CompareItems);
    queue.Enqueue(MakeItem(7, "A"));
    queue.Enqueue(MakeItem(7, "B"));

    // B is added below A and rises past its equal parent, so the queue is not first in, first out
    // among equal ranks.
    EXPECT_EQ(queue.Peek()->Name, "B");
    EXPECT_EQ(queue.Dequeue()->Name, "B");
    EXPECT_EQ(queue.Dequeue()->Name, "A");
}

// Sinking after a removal: the right child wins a tie between children, and an element equal to
// the chosen child stays where it is.
TYPED_TEST(BinaryQueuesTest, SinkTieRulesDecideTheOrderAfterADequeue) {
    struct Case {
        std::vector<std::pair<int, std::string>> Storage;
        std::vector<std::string> AfterDequeue;
    };
    // First row: the last item C (5) moves to the root, its children A and B tie at 1, and the
    // right one, B, rises. Second row: C (1) moves to the root, the lower child is A (1), and as
    // both are equal C stays on top.
    const std::vector<Case> cases = {
        {{{0, "X"}, {1, "A"}, {1, "B"}, {5, "C"}}, {"B", "A", "C"}},
        {{{0, "X"}, {1, "A"}, {5, "B"}, {1, "C"}}, {"C", "A", "B"}},
    };
    for (const Case& testCase : cases) {
        std::vector<ItemPtr> items;
        for (const auto& [rank, name] : testCase.Storage) items.push_back(MakeItem(rank, name));
        typename TestFixture::ItemQueue queue(items, CompareItems);
        // The expected orders hold only if construction left the items as listed, so a difference
        // here ends the test at once.
        ASSERT_EQ(queue.Heap, items) << "already in heap order, so heapify keeps it";

        EXPECT_EQ(queue.Dequeue()->Name, "X");
        EXPECT_EQ(Names(queue), testCase.AfterDequeue);
    }
}

TYPED_TEST(BinaryQueuesTest, RemoveTakesOutExactlyThatElementAmongEqualRanks) {
    typename TestFixture::ItemQueue queue(CompareItems);
    const std::vector<ItemPtr> items = {MakeItem(1, "A"), MakeItem(1, "B"), MakeItem(1, "C"), MakeItem(0, "D")};
    for (const ItemPtr& item : items) queue.Enqueue(item);

    EXPECT_TRUE(queue.Remove(items[1]));
    EXPECT_FALSE(queue.Contains(items[1]));
    EXPECT_FALSE(queue.Remove(items[1]));
    // A new item with the same rank and name is another object, so it is not found even though an
    // equal one was queued before.
    EXPECT_FALSE(queue.Remove(MakeItem(1, "B"))) << "equality is identity for pointers";
    EXPECT_EQ(queue.Count(), 3);
    // The order among equal ranks depends on the layout after the removal, so only the set of
    // remaining names is compared.
    std::multiset<std::string> left;
    while (!queue.IsEmpty()) left.insert(queue.Dequeue()->Name);
    EXPECT_EQ(left, (std::multiset<std::string>{"A", "C", "D"}));
}

TYPED_TEST(BinaryQueuesTest, CapacityIsNoLimit) {
    typename TestFixture::IntQueue queue(30, CompareInts);
    // The 31st element goes past the requested capacity of 30. In descending order each new value
    // is the lowest so far and rises to the root.
    for (int value = 31; value >= 1; --value) queue.Enqueue(value);

    EXPECT_EQ(queue.Count(), 31);
    const std::vector<int> drained = DrainInts(queue);
    EXPECT_EQ(drained.size(), 31u);
    EXPECT_TRUE(std::is_sorted(drained.begin(), drained.end()));
}

TYPED_TEST(BinaryQueuesTest, WalkFailsAtItsNextStepOnceTheQueueChanged) {
    using Queue = typename TestFixture::IntQueue;
    struct Change {
        const char* Name;
        std::function<void(Queue&)> Apply;
    };
    // One entry for each operation that changes the queue. Each of them does change {1, 2, 3}: 3
    // is present and index 2 exists.
    const std::vector<Change> changes = {
        {"Enqueue", [](Queue& q) { q.Enqueue(0); }}, {"Dequeue", [](Queue& q) { q.Dequeue(); }},
        {"Remove", [](Queue& q) { q.Remove(3); }},   {"RemoveAt", [](Queue& q) { q.RemoveAt(2); }},
        {"Clear", [](Queue& q) { q.Clear(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        Queue queue(std::vector<int>{1, 2, 3}, CompareInts);
        auto it = queue.begin();
        ++it;
        ++it;
        // From the last element the next step would normally just reach the end. The walk must
        // report the change there and not finish quietly, also when the change made the storage
        // shorter.
        ASSERT_EQ(*it, 3) << "standing on the last element";
        change.Apply(queue);
        EXPECT_THROW(++it, Engine::InvalidOperationException);
    }
}

TYPED_TEST(BinaryQueuesTest, CallsThatFailOrFindNothingLeaveAWalkValid) {
    typename TestFixture::IntQueue queue(std::vector<int>{1, 2, 3}, CompareInts);
    std::vector<int> seen;
    // Called in the middle of the walk, a Remove without a match, a refused RemoveAt and a
    // Contains must not count as changes, or the next step of this loop would throw.
    for (int value : queue) {
        seen.push_back(value);
        EXPECT_FALSE(queue.Remove(42));
        EXPECT_THROW(queue.RemoveAt(7), Engine::ArgumentOutOfRangeException);
        EXPECT_TRUE(queue.Contains(value));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TYPED_TEST(BinaryQueuesTest, RandomMixKeepsHeapOrderAndServesTheLowest) {
    typename TestFixture::IntQueue queue(CompareInts);
    // A sorted model of the queue's content. It allows duplicates, and its first element is the
    // value Dequeue has to return.
    std::multiset<int> reference;
    // The fixed seed repeats the same sequence on each run with a given standard library, so a
    // failing step can be reproduced.
    std::mt19937 random(1234);
    for (int step = 0; step < 3000; ++step) {
        const int op = std::uniform_int_distribution<int>(0, 9)(random);
        const int value = std::uniform_int_distribution<int>(0, 40)(random);
        // Out of ten draws, five enqueue, two dequeue, two remove by value and one removes by
        // index. With nothing queued, a dequeue draw falls through to the removal by value, which
        // must then return false.
        if (op < 5) {
            queue.Enqueue(value);
            reference.insert(value);
        } else if (op < 7 && !reference.empty()) {
            ASSERT_EQ(queue.Dequeue(), *reference.begin());
            reference.erase(reference.begin());
        } else if (op < 9) {
            const auto found = reference.find(value);
            ASSERT_EQ(queue.Remove(value), found != reference.end());
            // Erasing through the iterator takes out one occurrence; erasing by value would drop
            // all equal ones and put the model out of step with the queue.
            if (found != reference.end()) reference.erase(found);
        } else if (!reference.empty()) {
            const int index = std::uniform_int_distribution<int>(0, queue.Count() - 1)(random);
            const int removed = queue.RemoveAt(index);
            // Any position may be drawn, so the removed value need not be the lowest, but the
            // model must contain it.
            ASSERT_NE(reference.find(removed), reference.end());
            reference.erase(reference.find(removed));
        }
        ASSERT_EQ(queue.Count(), static_cast<int>(reference.size()));
        // Checked from the root after every step, so the first operation that breaks the order is
        // the one reported.
        ASSERT_TRUE(queue.IsHeapInvariantMaintained(0)) << "step " << step;
    }
}

using BinaryPriorityQueueTest = EngineTest;

TEST_F(BinaryPriorityQueueTest, HeapSelfCheckFindsTheFirstBrokenPairAnywhereInTheTree) {
    struct Case {
        std::vector<int> Storage;
        bool Maintained;
    };
    // The parent of index i is (i - 1) / 2. In {1, 3, 2, 2} the last 2 lies under the 3 at index
    // 1; in {1, 2, 3, 4, 5, 0} the 0 lies under the 3 at index 2. Equal pairs and empty storage
    // count as ordered.
    const std::vector<Case> cases = {
        {{}, true},      {{1, 3, 2, 4}, true},  {{2, 2, 2}, true},
        {{2, 1}, false}, {{1, 3, 2, 2}, false}, {{1, 2, 3, 4, 5, 0}, false},
    };
    for (const Case& testCase : cases) {
        Probe<BinaryPriorityQueue<int>> queue(CompareInts);
        // Writes the storage directly, because the queue's own operations would never leave a
        // broken order to detect.
        queue.Heap = testCase.Storage;
        EXPECT_EQ(queue.IsHeapInvariantMaintained(0), testCase.Maintained)
            << ::testing::PrintToString(testCase.Storage);
    }
}

TEST_F(BinaryPriorityQueueTest, ContainsAndRemoveUseTheElementsOwnEquality) {
    // compare promises only the sign of its result, not -1 or 1, so the queue may rely on nothing
    // but the sign.
    BinaryPriorityQueue<std::string> queue([](const std::string& a, const std::string& b) { return a.compare(b); });
    queue.Enqueue("b");
    queue.Enqueue("a");

    // A newly built string is found because strings are equal by content, unlike the shared
    // pointers above, which are equal only by identity.
    EXPECT_TRUE(queue.Contains(std::string("b")));
    EXPECT_TRUE(queue.Remove(std::string("b")));
    EXPECT_FALSE(queue.Contains(std::string("b")));
    EXPECT_EQ(queue.Count(), 1);
}

} // namespace

// ---- The comparison as a type, and the sifts of a queue no subclass watches ----

namespace {

/// A stateful comparison type: ranks by distance to a target, ties by value.
struct ByDistanceTo {
    // Part of the comparison, so it must not change while elements are queued. With target 10, 9
    // and 11 are both 1 away, and the lower value, 9, comes first.
    int Target;
    int operator()(const int& a, const int& b) const {
        const int da = std::abs(a - Target);
        const int db = std::abs(b - Target);
        if (da != db) return da < db ? -1 : 1;
        return CompareInts(a, b);
    }
};

/// Ranks only by the first member, so elements with equal ranks stay distinguishable.
struct ByRank {
    // Returns 0 for pairs such as (2, 5) and (2, 8), while == still tells them apart. Tie handling
    // and removal of one exact element can thus be checked together.
    int operator()(const std::pair<int, int>& a, const std::pair<int, int>& b) const {
        return CompareInts(a.first, b.first);
    }
};

/// The same queue, but a subclass: its operations take the exchange-by-exchange path.
template <class Queue>
class Watched : public Queue {
public:
    using Queue::Queue;
    using Queue::RemoveAt;
};

// Copies the elements in storage order through the public iterators, so it works for the plain
// queue as well, whose heap is not open to the tests.
template <class Queue>
std::vector<typename std::iter_value_t<typename Queue::Iterator>> Storage(const Queue& queue) {
    return {queue.begin(), queue.end()};
}

} // namespace

TEST_F(BinaryPriorityQueueTest, AComparisonTypeOrdersByItsOwnState) {
    for (const int target : {0, 10}) {
        SCOPED_TRACE(target);
        BinaryPriorityQueue<int, ByDistanceTo> queue(ByDistanceTo{target});
        for (int value : {4, 9, 0, 12, 6}) queue.Enqueue(value);
        std::vector<int> served;
        while (!queue.IsEmpty()) served.push_back(queue.Dequeue());
        // Seen from 10 the distances of 9, 12, 6, 4 and 0 are 1, 2, 4, 6 and 10, so the order
        // differs from plain ascending, which target 0 gives.
        EXPECT_EQ(served, target == 0 ? (std::vector<int>{0, 4, 6, 9, 12}) : (std::vector<int>{9, 12, 6, 4, 0}));
    }
}

TEST_F(BinaryPriorityQueueTest, ASubclassSeesEveryExchangeOfTheSifts) {
    struct Recording : BinaryPriorityQueue<int, ByDistanceTo> {
        using BinaryPriorityQueue::BinaryPriorityQueue;
        std::vector<std::pair<int, int>> Exchanges;
        // Records the positions and then hands over to the base, which does the actual exchange;
        // without that call nothing would move.
        void Swap(int i, int j) override {
            Exchanges.emplace_back(i, j);
            BinaryPriorityQueue::Swap(i, j);
        }
    };
    Recording queue(ByDistanceTo{0});
    for (int value : {3, 2, 1, 4}) queue.Enqueue(value);
    // 2 rises over 3, then 1 at index 2 rises over 2. The 4 at index 3 stays below its parent 3,
    // so it adds no exchange.
    EXPECT_EQ(queue.Exchanges, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}})) << "each rise, parent first";

    // Drops the exchanges of the enqueues, so that the next check sees those of the dequeue alone.
    queue.Exchanges.clear();
    EXPECT_EQ(queue.Dequeue(), 1);
    // From {1, 3, 2, 4} the root changes places with index 3. The 4 now on top then sinks below
    // the lower child, 2 at index 2, which leaves {2, 3, 4}.
    EXPECT_EQ(queue.Exchanges, (std::vector<std::pair<int, int>>{{0, 3}, {2, 0}}))
        << "the removal's exchange with the last position, then the sink, child first";
}

// A queue that is exactly BinaryPriorityQueue moves elements through a hole; it must leave the
// storage exactly as the exchanges of a subclass do, ties and removals at any position included.
TEST_F(BinaryPriorityQueueTest, UnwatchedSiftsLeaveTheStorageAsTheExchangesDo) {
    struct Case {
        const char* Name;
        int Ranks; // ranks drawn from [0, Ranks): few ranks, many ties
    };
    // With 1 << 20, or 1048576, possible ranks and at most 4000 elements, ties are rare; with 4
    // ranks nearly every comparison path meets them.
    for (const Case& testCase : {Case{"distinct ranks", 1 << 20}, Case{"many ties", 4}}) {
        SCOPED_TRACE(testCase.Name);
        using Element = std::pair<int, int>;
        BinaryPriorityQueue<Element, ByRank> plain(ByRank{});
        // Both queues get the same operations with the same comparison; they differ only in the
        // type, which decides how the sifts move elements.
        Watched<BinaryPriorityQueue<Element, ByRank>> watched(ByRank{});
        std::mt19937 random(5);
        // Everything ever enqueued; nothing is taken out again. A later pick may already have left
        // the queues, in which case both must return false.
        std::vector<Element> queued;
        for (int step = 0; step < 4000; ++step) {
            const int op = std::uniform_int_distribution<int>(0, 9)(random);
            // The first step always enqueues, since the index draw below needs a non-empty list:
            // size() - 1 on an empty one would wrap round to a huge value.
            if (op < 5 || queued.empty()) {
                // The step number makes each element unique, so two elements of equal rank that
                // ended up in swapped places still make the storages differ.
                const Element element{std::uniform_int_distribution<int>(0, testCase.Ranks - 1)(random), step};
                plain.Enqueue(element);
                watched.Enqueue(element);
                queued.push_back(element);
            } else if (op < 8) {
                ASSERT_EQ(plain.Dequeue(), watched.Dequeue()) << "step " << step;
            } else {
                const Element element =
                    queued[std::uniform_int_distribution<std::size_t>(0, queued.size() - 1)(random)];
                ASSERT_EQ(plain.Remove(element), watched.Remove(element)) << "step " << step;
            }
            // Comparing the whole storage, not just the served elements, catches a differing
            // layout at the step where it arises, long before it could change a result.
            ASSERT_EQ(Storage(plain), Storage(watched)) << "step " << step;
        }
        const auto fromCollection = Storage(plain);
        // Construction from a collection sifts bottom-up and is not reached by the steps above, so
        // both types are also built from the same elements and compared.
        EXPECT_EQ(Storage(BinaryPriorityQueue<Element, ByRank>(fromCollection, ByRank{})),
                  Storage(Watched<BinaryPriorityQueue<Element, ByRank>>(fromCollection, ByRank{})))
            << "heapify";
    }
}
