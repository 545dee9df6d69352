// The mapped binary heap's element-to-positions map: it must mirror the storage after every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Plugins/PriorityQueues/MappedBinaryPriorityQueue.h"
#include "support/EngineTest.h"

using namespace PriorityQueues;

namespace {

int CompareInts(const int& a, const int& b) { return (a > b) - (a < b); }

/// Opens the heap, the map and `RemoveAt` to the tests.
template <class T>
class MappedProbe : public MappedBinaryPriorityQueue<T> {
public:
    using MappedBinaryPriorityQueue<T>::MappedBinaryPriorityQueue;
    using MappedBinaryPriorityQueue<T>::Heap;
    using MappedBinaryPriorityQueue<T>::IsHeapInvariantMaintained;
    using MappedBinaryPriorityQueue<T>::Map;
    using MappedBinaryPriorityQueue<T>::RemoveAt;

    /// The map with each position list sorted, for comparison.
    std::map<T, std::vector<int>> SortedMap() const {
        std::map<T, std::vector<int>> sorted;
        for (const auto& [value, positions] : this->Map()) {
            std::vector<int> copy = positions;
            std::sort(copy.begin(), copy.end());
            sorted[value] = copy;
        }
        return sorted;
    }

    /// Invariant: every key lists exactly the positions holding an equal element, each once.
    ::testing::AssertionResult MapMirrorsHeap() const {
        std::map<T, std::vector<int>> expected;
        for (int i = 0; i < this->Count(); ++i) expected[Heap[i]].push_back(i);
        const auto actual = SortedMap();
        if (actual == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "map " << ::testing::PrintToString(actual) << " but storage gives "
                                             << ::testing::PrintToString(expected);
    }
};

using IntProbe = MappedProbe<int>;
using Positions = std::map<int, std::vector<int>>;

using MappedBinaryPriorityQueueTest = EngineTest;

TEST_F(MappedBinaryPriorityQueueTest, RemovingTheLastPositionDropsItsKey) {
    IntProbe queue(CompareInts);
    for (int value : {1, 2, 3}) queue.Enqueue(value);

    EXPECT_TRUE(queue.Remove(3));
    EXPECT_FALSE(queue.Contains(3));
    EXPECT_EQ(queue.SortedMap(), (Positions{{1, {0}}, {2, {1}}}));
    EXPECT_FALSE(queue.Remove(3));
    EXPECT_EQ(queue.Heap, (std::vector<int>{1, 2}));
}

TEST_F(MappedBinaryPriorityQueueTest, DequeueOfTheOnlyElementEmptiesHeapAndMap) {
    IntProbe queue(CompareInts);
    queue.Enqueue(5);

    EXPECT_EQ(queue.Dequeue(), 5);
    EXPECT_TRUE(queue.Heap.empty());
    EXPECT_TRUE(queue.SortedMap().empty());
    EXPECT_FALSE(queue.Contains(5));
}

TEST_F(MappedBinaryPriorityQueueTest, SameElementTwiceSharesOneListAndEachRemoveTakesOneCopy) {
    MappedProbe<std::shared_ptr<int>> queue(
        [](const std::shared_ptr<int>& a, const std::shared_ptr<int>& b) { return CompareInts(*a, *b); });
    const auto element = std::make_shared<int>(4);
    const auto other = std::make_shared<int>(4);
    queue.Enqueue(element);
    queue.Enqueue(other);
    queue.Enqueue(element);
    ASSERT_EQ(queue.Map().at(element).size(), 2u);

    EXPECT_TRUE(queue.Remove(element));
    EXPECT_TRUE(queue.Contains(element));
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_TRUE(queue.MapMirrorsHeap());

    EXPECT_TRUE(queue.Remove(element));
    EXPECT_FALSE(queue.Contains(element));
    EXPECT_TRUE(queue.Contains(other));
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_TRUE(queue.MapMirrorsHeap());
}

TEST_F(MappedBinaryPriorityQueueTest, CollectionConstructorMapsThePositionsAfterHeapify) {
    IntProbe queue(std::vector<int>{5, 4, 3, 2, 1}, CompareInts);

    EXPECT_EQ(queue.Heap, (std::vector<int>{1, 2, 3, 5, 4}));
    EXPECT_EQ(queue.SortedMap(), (Positions{{1, {0}}, {2, {1}}, {3, {2}}, {5, {3}}, {4, {4}}}));
}

TEST_F(MappedBinaryPriorityQueueTest, FailedCallsLeaveTheMapUnchanged) {
    MappedProbe<std::shared_ptr<int>> queue(
        [](const std::shared_ptr<int>& a, const std::shared_ptr<int>& b) { return CompareInts(*a, *b); });
    queue.Enqueue(std::make_shared<int>(1));

    EXPECT_THROW(queue.Enqueue(nullptr), Engine::ArgumentNullException);
    EXPECT_THROW(queue.RemoveAt(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(queue.RemoveAt(1), Engine::ArgumentOutOfRangeException);
    EXPECT_FALSE(queue.Remove(std::make_shared<int>(1)));
    EXPECT_EQ(queue.Map().size(), 1u);
    EXPECT_TRUE(queue.MapMirrorsHeap());
}

// Small values make duplicates common, so swaps between equal elements and removal of one copy of
// several are exercised along with the plain cases.
TEST_F(MappedBinaryPriorityQueueTest, RandomMixKeepsTheMapMirroringTheHeap) {
    IntProbe queue(8, CompareInts);
    std::multiset<int> reference;
    std::mt19937 random(20240611);
    for (int step = 0; step < 5000; ++step) {
        const int op = std::uniform_int_distribution<int>(0, 99)(random);
        const int value = std::uniform_int_distribution<int>(0, 15)(random);
        if (op < 45) {
            queue.Enqueue(value);
            reference.insert(value);
        } else if (op < 65) {
            if (reference.empty()) {
                EXPECT_THROW(queue.Dequeue(), Engine::InvalidOperationException);
            } else {
                ASSERT_EQ(queue.Dequeue(), *reference.begin());
                reference.erase(reference.begin());
            }
        } else if (op < 85) {
            const auto found = reference.find(value);
            ASSERT_EQ(queue.Remove(value), found != reference.end());
            if (found != reference.end()) reference.erase(found);
        } else if (op < 99) {
            if (!reference.empty()) {
                const int index = std::uniform_int_distribution<int>(0, queue.Count() - 1)(random);
                const int expected = queue.Heap[index];
                ASSERT_EQ(queue.RemoveAt(index), expected);
                reference.erase(reference.find(expected));
            }
        } else {
            queue.Clear();
            reference.clear();
        }
        ASSERT_TRUE(queue.MapMirrorsHeap()) << "step " << step;
        ASSERT_TRUE(queue.IsHeapInvariantMaintained(0)) << "step " << step;
        ASSERT_EQ(queue.Count(), static_cast<int>(reference.size()));
        const int probe = std::uniform_int_distribution<int>(0, 15)(random);
        ASSERT_EQ(queue.Contains(probe), reference.contains(probe)) << "step " << step;
    }
}

} // namespace

// ---- The sifts of a queue no subclass watches, and the position table under churn ----

namespace {

using Element = std::pair<int, int>; // rank, identity

struct ByRank {
    int operator()(const Element& a, const Element& b) const { return CompareInts(a.first, b.first); }
};

struct ElementHash {
    std::size_t operator()(const Element& e) const {
        return std::hash<long long>{}(static_cast<long long>(e.first) * 7919 + e.second);
    }
};

using PlainQueue = MappedBinaryPriorityQueue<Element, ByRank, ElementHash>;

/// The same queue as a subclass: exchange by exchange, with its map open to the test.
class WatchedQueue : public PlainQueue {
public:
    using PlainQueue::PlainQueue;

    ::testing::AssertionResult MapMirrorsHeap() const {
        std::map<Element, std::vector<int>> expected;
        for (int i = 0; i < Count(); ++i) expected[Heap[i]].push_back(i);
        std::map<Element, std::vector<int>> actual;
        for (const auto& [value, positions] : Map()) {
            actual[value] = positions;
            std::sort(actual[value].begin(), actual[value].end());
        }
        if (actual == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "map " << ::testing::PrintToString(actual) << " but storage gives "
                                             << ::testing::PrintToString(expected);
    }
};

template <class Queue>
std::vector<Element> Storage(const Queue& queue) {
    return {queue.begin(), queue.end()};
}

} // namespace

// Remove(element) takes the first recorded position, so the storage after removals shows the
// position lists' order as well as the sifts: both queues must agree step by step.
TEST_F(MappedBinaryPriorityQueueTest, UnwatchedSiftsLeaveStorageAndMapAsTheExchangesDo) {
    struct Case {
        const char* Name;
        int Ranks;      // few ranks: many ties
        int Identities; // few identities: the same element queued more than once
    };
    const std::vector<Case> cases = {
        {"distinct elements", 1 << 20, 1 << 20},
        {"ties", 3, 1 << 20},
        {"elements queued twice or more", 5, 6},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        PlainQueue plain(ByRank{});
        WatchedQueue watched(ByRank{});
        std::mt19937 random(11);
        const auto randomElement = [&] {
            return Element{std::uniform_int_distribution<int>(0, testCase.Ranks - 1)(random),
                           std::uniform_int_distribution<int>(0, testCase.Identities - 1)(random)};
        };
        std::vector<Element> seen;
        for (int step = 0; step < 4000; ++step) {
            const int op = std::uniform_int_distribution<int>(0, 19)(random);
            if (op < 8 || seen.empty()) {
                const Element element = randomElement();
                plain.Enqueue(element);
                watched.Enqueue(element);
                seen.push_back(element);
            } else if (op < 12) {
                if (plain.IsEmpty()) continue;
                ASSERT_EQ(plain.Dequeue(), watched.Dequeue()) << "step " << step;
            } else if (op < 16) {
                // An update: out with the old element, in with a new rank for the same identity.
                const Element old = seen[std::uniform_int_distribution<std::size_t>(0, seen.size() - 1)(random)];
                const bool removed = plain.Remove(old);
                ASSERT_EQ(removed, watched.Remove(old)) << "step " << step;
                if (removed) {
                    const Element updated{std::uniform_int_distribution<int>(0, testCase.Ranks - 1)(random),
                                          old.second};
                    plain.Enqueue(updated);
                    watched.Enqueue(updated);
                    seen.push_back(updated);
                }
            } else if (op < 19) {
                const Element element = seen[std::uniform_int_distribution<std::size_t>(0, seen.size() - 1)(random)];
                ASSERT_EQ(plain.Remove(element), watched.Remove(element)) << "step " << step;
            } else if (step % 7 == 0) {
                plain.Clear();
                watched.Clear();
            }
            ASSERT_EQ(Storage(plain), Storage(watched)) << "step " << step;
            ASSERT_TRUE(watched.MapMirrorsHeap()) << "step " << step;
            const Element probe = seen[std::uniform_int_distribution<std::size_t>(0, seen.size() - 1)(random)];
            ASSERT_EQ(plain.Contains(probe), watched.Contains(probe)) << "step " << step;
        }
    }
}

// Thousands of distinct elements grow the table many times over, and removals in every order
// shift entries back along their probe runs, wrapping around the table's end.
TEST_F(MappedBinaryPriorityQueueTest, PositionsSurviveTableGrowthAndShiftingRemovals) {
    PlainQueue queue(ByRank{});
    const int count = 5000;
    for (int i = 0; i < count; ++i) queue.Enqueue({(i * 37) % count, i});
    for (int i = 0; i < count; i += 3) ASSERT_TRUE(queue.Remove({(i * 37) % count, i})) << i;
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(queue.Contains({(i * 37) % count, i}), i % 3 != 0) << i;
        ASSERT_FALSE(queue.Contains({(i * 37) % count + 1, i})) << "same identity, other rank: another element";
    }
    int previous = -1;
    int served = 0;
    while (!queue.IsEmpty()) {
        const Element element = queue.Dequeue();
        ASSERT_GT(element.first, previous);
        ASSERT_NE(element.second % 3, 0);
        previous = element.first;
        ++served;
    }
    EXPECT_EQ(served, count - (count + 2) / 3);
}

namespace {

struct AscendingInts {
    int operator()(const int& a, const int& b) const { return CompareInts(a, b); }
};

struct ByPointee {
    int operator()(const std::shared_ptr<int>& a, const std::shared_ptr<int>& b) const { return CompareInts(*a, *b); }
};

} // namespace

// Thousands of distinct elements, each queued at most once, go in and out by Enqueue, Dequeue and
// Remove while the table grows and removals shift entries back; membership of every element ever
// used is checked against a reference, so a removal that empties the wrong table slot shows.
TEST_F(MappedBinaryPriorityQueueTest, DistinctElementsKeepTheirMembershipThroughGrowthAndChurn) {
    MappedBinaryPriorityQueue<int, AscendingInts> queue(AscendingInts{});
    std::set<int> reference;
    std::mt19937 random(5);
    constexpr int VALUES = 3000;
    for (int step = 0; step < 20000; ++step) {
        const int op = std::uniform_int_distribution<int>(0, 9)(random);
        const int value = std::uniform_int_distribution<int>(0, VALUES - 1)(random);
        if (op < 5 || reference.empty()) {
            if (reference.insert(value).second) queue.Enqueue(value);
        } else if (op < 8) {
            ASSERT_EQ(queue.Dequeue(), *reference.begin()) << "step " << step;
            reference.erase(reference.begin());
        } else {
            ASSERT_EQ(queue.Remove(value), reference.erase(value) == 1) << "step " << step;
        }
        ASSERT_EQ(queue.Count(), static_cast<int>(reference.size()));
        if (step % 500 == 0) {
            for (int v = 0; v < VALUES; ++v) ASSERT_EQ(queue.Contains(v), reference.contains(v)) << "step " << step;
        }
    }
    while (!reference.empty()) {
        ASSERT_EQ(queue.Dequeue(), *reference.begin());
        reference.erase(reference.begin());
    }
    for (int v = 0; v < VALUES; ++v) ASSERT_FALSE(queue.Contains(v));
}

// The queue refers to its elements and does not own them: an element that has left the queue is
// no longer held by it, whichever way it left.
TEST_F(MappedBinaryPriorityQueueTest, ElementsThatLeaveAreNoLongerHeld) {
    MappedBinaryPriorityQueue<std::shared_ptr<int>, ByPointee> queue(ByPointee{});
    std::vector<std::shared_ptr<int>> elements;
    for (int i = 0; i < 6; ++i) elements.push_back(std::make_shared<int>(i));
    for (const auto& element : elements) queue.Enqueue(element);

    EXPECT_EQ(queue.Dequeue(), elements[0]);
    EXPECT_TRUE(queue.Remove(elements[3]));
    EXPECT_EQ(elements[0].use_count(), 1);
    EXPECT_EQ(elements[3].use_count(), 1);
    EXPECT_GT(elements[4].use_count(), 1);

    queue.Clear();
    for (const auto& element : elements) EXPECT_EQ(element.use_count(), 1);
}
