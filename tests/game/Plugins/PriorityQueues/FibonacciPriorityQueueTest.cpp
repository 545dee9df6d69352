// The Fibonacci heap: its tie rules and tree shapes as seen through the walk, priority updates,
// searches below the roots, handle checks, and a random run against a sorted reference.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Plugins/PriorityQueues/FibonacciPriorityQueue.h"
#include "support/EngineTest.h"

using namespace PriorityQueues;

namespace {

// Builds small heaps whose shape is known in advance and reads them back two ways: a walk exposes
// roots and children without changing anything, while draining gives the service order and leaves
// the queue empty. Shape tests first dequeue a front entry, because that extraction is what links
// loose roots into trees, and then cut nodes through handles kept from enqueueing. Error tests
// capture the exception as a value, then check that the queue's contents are as before. The random
// run keeps a sorted set and a map of live handles in step with the queue and compares them as it
// goes.
template <class E, class F>
E CatchError(F&& call) {
    try {
        call();
    } catch (const E& error) {
        // Returns a copy, so the caller can inspect the message and parameter name after the
        // handler has ended. An exception of an unrelated type is not caught here and fails the
        // test by itself.
        return error;
    }
    // Thrown outside the try block, so the handler cannot catch it even when E is a base such as
    // std::exception.
    throw std::logic_error("expected error was not raised");
}

using StringQueue = FibonacciPriorityQueue<std::string>;
using Handle = StringQueue::NodeHandle;

// Takes the queue by const reference and leaves it as it was, so tests can compare walks from
// before and after a call. The order is the tree order, not the service order.
std::vector<std::string> Walk(const StringQueue& queue) {
    std::vector<std::string> values;
    for (const std::string& value : queue) values.push_back(value);
    return values;
}

// Consumes the queue: afterwards it is empty, so a test that also needs the walk or the count must
// read them first.
std::vector<std::string> Drain(StringQueue& queue) {
    std::vector<std::string> values;
    while (!queue.IsEmpty()) values.push_back(queue.Dequeue());
    return values;
}

using Strings = std::vector<std::string>;

using FibonacciPriorityQueueTest = EngineTest;

TEST_F(FibonacciPriorityQueueTest, EmptyQueueRefusesPeekAndDequeue) {
    StringQueue queue(PriorityQueueType::Minimum);

    // The error returned by CatchError is a temporary, and what() stays valid because the
    // comparison finishes within the same full expression.
    EXPECT_STREQ(CatchError<Engine::InvalidOperationException>([&] { queue.Peek(); }).what(), "Queue is empty");
    EXPECT_STREQ(CatchError<Engine::InvalidOperationException>([&] { queue.Dequeue(); }).what(), "Queue is empty");
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(FibonacciPriorityQueueTest, ExtractionLinksTheRemainingRootsIntoATree) {
    StringQueue queue(PriorityQueueType::Minimum);
    queue.Enqueue("A", 2);
    queue.Enqueue("B", 1);
    queue.Enqueue("C", 3);

    // Before any extraction the entries are loose roots, and the walk starts at the front: B with
    // priority 1, then on around the list to C and A.
    EXPECT_EQ(Walk(queue), (Strings{"B", "C", "A"}));
    EXPECT_EQ(queue.Peek(), "B");
    EXPECT_EQ(queue.Dequeue(), "B");
    EXPECT_EQ(Walk(queue), (Strings{"C", "A"})) << "C hangs below A, walked in post-order";
    EXPECT_EQ(queue.Count(), 2);
}

TEST_F(FibonacciPriorityQueueTest, ExtractionsLinkRootsOfEveryDegreeInListOrder) {
    // The eight roots left by the first extraction link into one tree of degree 3 under D, which
    // wins its tie with B as the later root; the next extractions put children back among the roots.
    StringQueue queue(PriorityQueueType::Minimum);
    const std::vector<std::pair<std::string, double>> entries = {{"A", 4}, {"B", 2}, {"C", 7}, {"D", 2}, {"E", 9},
                                                                 {"F", 1}, {"G", 5}, {"H", 3}, {"I", 6}};
    for (const auto& [value, priority] : entries) queue.Enqueue(value, priority);

    // The first walk reads as D{B, H{G{E}, I}, A{C}}. Serving D puts B, H and A among the roots
    // with degrees 0, 2 and 1; no two are equal, so nothing links and the walk merely loses its
    // last entry. Serving B then leaves the trees of H and A, with H at the front on priority 3.
    const std::vector<std::pair<std::string, Strings>> extractions = {
        {"F", {"B", "E", "G", "I", "H", "C", "A", "D"}},
        {"D", {"B", "E", "G", "I", "H", "C", "A"}},
        {"B", {"E", "G", "I", "H", "C", "A"}},
    };
    for (const auto& [served, walk] : extractions) {
        EXPECT_EQ(queue.Dequeue(), served);
        EXPECT_EQ(Walk(queue), walk) << "after serving " << served;
    }
}

// Enqueue is called without a priority here, so the entries tie. The two lengths matter because
// the links made between dequeues differ: after the first dequeue two roots remain in one case and
// three in the other.
TEST_F(FibonacciPriorityQueueTest, AmongEqualPrioritiesTheLatestEntryComesFirst) {
    const std::vector<std::pair<Strings, Strings>> cases = {
        {{"A", "B", "C"}, {"C", "B", "A"}},
        {{"A", "B", "C", "D"}, {"D", "C", "B", "A"}},
    };
    for (const auto& [input, expected] : cases) {
        StringQueue queue(PriorityQueueType::Minimum);
        for (const std::string& value : input) queue.Enqueue(value);
        EXPECT_EQ(Drain(queue), expected);
    }
}

TEST_F(FibonacciPriorityQueueTest, MaximumQueueServesTheHighestPriorityFirst) {
    StringQueue queue(PriorityQueueType::Maximum);
    EXPECT_EQ(queue.Type(), PriorityQueueType::Maximum);
    queue.Enqueue("A", 1);
    queue.Enqueue("B", 3);
    queue.Enqueue("C", 2);
    queue.Enqueue("D", 3);

    // B and D tie at 3, and D goes first as the later entry, so the tie rule holds for a maximum
    // queue as well.
    EXPECT_EQ(Drain(queue), (Strings{"D", "B", "C", "A"}));
}

// "Decrease" means toward the front, whichever way the queue is ordered: a minimum queue accepts 5
// to -1 and refuses 5 to 6, a maximum queue accepts 5 to 9 and refuses 5 to 4. An unchanged
// priority is accepted, and NaN has its own message.
TEST_F(FibonacciPriorityQueueTest, DecreaseKeyAcceptsOnlyMovesTowardTheFront) {
    struct Case {
        PriorityQueueType Type;
        double NewPriority;
        const char* Error; // nullptr when accepted
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {PriorityQueueType::Minimum, nan, "New priority value can't be NaN"},
        {PriorityQueueType::Minimum, 6, "New priority exceeds old"},
        {PriorityQueueType::Minimum, 5, nullptr},
        {PriorityQueueType::Minimum, -1, nullptr},
        {PriorityQueueType::Maximum, nan, "New priority value can't be NaN"},
        {PriorityQueueType::Maximum, 4, "New priority exceeds old"},
        {PriorityQueueType::Maximum, 9, nullptr},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.NewPriority);
        StringQueue queue(testCase.Type);
        // M is put ahead of H in both orders, at 3 against 5 for a minimum queue and 7 against 5
        // for a maximum one, so H reaches the front only if its update takes it past M.
        queue.Enqueue("M", testCase.Type == PriorityQueueType::Minimum ? 3 : 7);
        const Handle handle = queue.Enqueue("H", 5);
        const Strings before = Walk(queue);

        if (testCase.Error != nullptr) {
            const auto error =
                CatchError<Engine::ArgumentException>([&] { queue.DecreaseKey(handle, testCase.NewPriority); });
            EXPECT_EQ(error.Message, testCase.Error);
            EXPECT_EQ(error.ParamName, "newPriority");
            // A refused update must leave no trace: the same walk and the same front as before the
            // call.
            EXPECT_EQ(Walk(queue), before);
            EXPECT_EQ(queue.Peek(), "M");
        } else {
            queue.DecreaseKey(handle, testCase.NewPriority);
            // One expression serves both orders because the accepted moves go outward from 5: -1
            // is below 3 in the minimum queue, 9 is above 7 in the maximum queue, and 5 stays
            // between them.
            const bool overtakes = testCase.NewPriority < 3 || testCase.NewPriority > 7;
            EXPECT_EQ(queue.Peek(), overtakes ? "H" : "M");
        }
    }
}

TEST_F(FibonacciPriorityQueueTest, SamePriorityCutsANodeThatTiesWithItsParent) {
    StringQueue queue(PriorityQueueType::Minimum);
    const Handle a = queue.Enqueue("A", 1);
    queue.Enqueue("B", 1);
    // X exists to be extracted: serving it is what links A and B, which tie, into one tree.
    queue.Enqueue("X", 0);
    ASSERT_EQ(queue.Dequeue(), "X");
    ASSERT_EQ(Walk(queue), (Strings{"A", "B"})) << "A hangs below B";
    ASSERT_EQ(queue.Peek(), "B");

    // The new priority equals the old one, yet the call still has an effect: a node that ties with
    // its parent is cut as if it had moved ahead of it.
    queue.DecreaseKey(a, 1);

    EXPECT_EQ(queue.Peek(), "A") << "A was cut to the root list and, tying, became the front";
    EXPECT_EQ(Drain(queue), (Strings{"A", "B"}));
}

// Eight entries left after one extraction form the tree a{b, e{f, g{h}}, c{d}}, walked b f h g e d c a.
TEST_F(FibonacciPriorityQueueTest, CutsReshapeTheTreesAsSeenByTheWalk) {
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, double>> Decreases;
        Strings Walk;
        Strings Served;
    };
    // In the first case b leaves a and becomes the front, so the walk starts with b and a's
    // remaining children follow from e. In the second, cutting f marks e; cutting g, which takes h
    // along, is e's second loss, so e is cut from a too. The roots are then g{h}, e, a{b, c{d}}
    // and f, walked from g.
    const std::vector<Case> cases = {
        {"a cut first child passes the parent's child link to its right sibling",
         {{"b", 0.5}},
         {"b", "f", "h", "g", "e", "d", "c", "a"},
         {"b", "a", "c", "d", "e", "f", "g", "h"}},
        {"a parent that loses its second child is cut in turn",
         {{"f", 0.5}, {"g", 0.25}},
         {"h", "g", "e", "b", "d", "c", "a", "f"},
         {"g", "f", "a", "b", "c", "d", "e", "h"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        StringQueue queue(PriorityQueueType::Minimum);
        std::map<std::string, Handle> handles;
        const Strings names = {"x", "a", "b", "c", "d", "e", "f", "g", "h"};
        for (std::size_t i = 0; i < names.size(); ++i)
            handles[names[i]] = queue.Enqueue(names[i], static_cast<double>(i));
        ASSERT_EQ(queue.Dequeue(), "x");
        // Confirms the starting tree before any cut, so a change in how extraction links roots
        // fails here rather than looking like a fault in cutting.
        ASSERT_EQ(Walk(queue), (Strings{"b", "f", "h", "g", "e", "d", "c", "a"}));

        // The order of the updates matters: f must be cut before g for g to be the second child
        // that e loses.
        for (const auto& [name, priority] : testCase.Decreases) queue.DecreaseKey(handles[name], priority);

        EXPECT_EQ(Walk(queue), testCase.Walk);
        EXPECT_EQ(Drain(queue), testCase.Served);
    }
}

// Entry 2 is marked when it loses a child, then linked below 1 by an extraction, which clears the mark:
// losing its next child marks it again instead of cutting it from 1.
TEST_F(FibonacciPriorityQueueTest, BeingLinkedBelowAnotherRootClearsAMark) {
    FibonacciPriorityQueue<int> queue(PriorityQueueType::Minimum);
    std::vector<FibonacciPriorityQueue<int>::NodeHandle> handles;
    for (int value = 0; value <= 5; ++value) handles.push_back(queue.Enqueue(value, value));
    ASSERT_EQ(queue.Dequeue(), 0);    // trees 1 and 2{3, 4{5}}
    queue.DecreaseKey(handles[4], 1); // 4 cut from 2, which is marked
    ASSERT_EQ(queue.Dequeue(), 4);    // 5 freed; 2 linked below 1
    // This walk reads as 1{2{3}, 5}: entry 2 is a child again and still has 3 to lose.
    ASSERT_EQ((std::vector<int>(queue.begin(), queue.end())), (std::vector<int>{3, 2, 5, 1}));

    queue.DecreaseKey(handles[3], 2);

    // The walk starts in the tree of the front, entry 1. That 2 comes before 1 shows it is still a
    // child there; had it been cut, the walk would start with 5, 1. Entry 3, now at priority 2, is
    // a root of its own.
    EXPECT_EQ((std::vector<int>(queue.begin(), queue.end())), (std::vector<int>{2, 5, 1, 3}));
}

TEST_F(FibonacciPriorityQueueTest, SearchReachesEntriesBelowTheRoots) {
    const Strings values = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    // The loop removes the root b as well as the entries at different depths below it, so both the
    // search and the removal have to work at any place in the tree.
    for (const std::string& removed : Strings{"b", "c", "d", "e", "f", "g", "h", "i"}) {
        SCOPED_TRACE(removed);
        StringQueue queue(PriorityQueueType::Minimum);
        for (std::size_t i = 0; i < values.size(); ++i) queue.Enqueue(values[i], static_cast<double>(i));
        ASSERT_EQ(queue.Dequeue(), "a"); // links the other eight into one tree
        for (std::size_t i = 1; i < values.size(); ++i) EXPECT_TRUE(queue.Contains(values[i])) << values[i];

        EXPECT_TRUE(queue.Remove(removed));
        EXPECT_EQ(queue.Count(), 7);
        EXPECT_FALSE(queue.Contains(removed));
        Strings expected;
        for (std::size_t i = 1; i < values.size(); ++i) {
            if (values[i] != removed) expected.push_back(values[i]);
        }
        // Draining after the removal shows that the children of the removed node were kept and
        // still come out in priority order.
        EXPECT_EQ(Drain(queue), expected);
    }
}

TEST_F(FibonacciPriorityQueueTest, NullAndAbsentElements) {
    FibonacciPriorityQueue<std::shared_ptr<int>> queue(PriorityQueueType::Minimum);
    queue.Enqueue(std::make_shared<int>(1), 1);

    // shared_ptr equality compares addresses, so a second pointer to an equal number is a
    // different element and is not found.
    EXPECT_FALSE(queue.Remove(std::make_shared<int>(1)));
    // Removing a null element just reports false, while Enqueue and Contains raise an error for
    // it. The null is typed as the element, which selects the removal by element and not the one
    // by handle.
    EXPECT_FALSE(queue.Remove(std::shared_ptr<int>()));
    EXPECT_EQ(CatchError<Engine::ArgumentNullException>([&] { queue.Enqueue(nullptr); }).ParamName, "element");
    EXPECT_EQ(CatchError<Engine::ArgumentNullException>([&] { queue.Enqueue(nullptr, 2); }).ParamName, "element");
    EXPECT_EQ(CatchError<Engine::ArgumentNullException>([&] { queue.Contains(nullptr); }).ParamName, "element");
    EXPECT_EQ(queue.Count(), 1);
}

TEST_F(FibonacciPriorityQueueTest, ClearEmptiesTheQueueAndLeavesItUsable) {
    StringQueue queue(PriorityQueueType::Minimum);
    for (int i = 0; i < 5; ++i) queue.Enqueue(std::to_string(i), i);
    // Extracting 0 links the other four entries into a tree, so Clear has to deal with nodes below
    // a root and not just a flat list.
    queue.Dequeue();

    queue.Clear();

    EXPECT_EQ(queue.Count(), 0);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_TRUE(Walk(queue).empty());
    EXPECT_FALSE(queue.Contains("3"));
    queue.Enqueue("z", 1);
    EXPECT_EQ(queue.Dequeue(), "z");
}

TEST_F(FibonacciPriorityQueueTest, EnqueueRefusesANanPriority) {
    StringQueue queue(PriorityQueueType::Minimum);
    queue.Enqueue("A", 1);

    const auto error =
        CatchError<Engine::ArgumentException>([&] { queue.Enqueue("B", std::numeric_limits<double>::quiet_NaN()); });

    EXPECT_EQ(error.Message, "Priority value can't be NaN");
    EXPECT_EQ(error.ParamName, "priority");
    // The NaN is refused before B becomes part of the queue: neither the walk nor the count shows
    // it.
    EXPECT_EQ(Walk(queue), (Strings{"A"}));
    EXPECT_EQ(queue.Count(), 1);
}

TEST_F(FibonacciPriorityQueueTest, HandlesOfEntriesNoLongerQueuedOrOfAnotherQueueAreRefused) {
    struct Case {
        const char* Name;
        std::function<Handle(StringQueue& queue, StringQueue& other)> StaleHandle;
    };
    // Whatever a case does, it must leave exactly a and b in the queue, as the shared checks
    // expect. So the entry to be dequeued gets -5 to be served ahead of a, and the cleared case
    // enqueues a and b again.
    const std::vector<Case> cases = {
        {"dequeued",
         [](StringQueue& q, StringQueue&) {
             auto h = q.Enqueue("s", -5);
             q.Dequeue();
             return h;
         }},
        {"removed by handle",
         [](StringQueue& q, StringQueue&) {
             auto h = q.Enqueue("s", 9);
             q.Remove(h);
             return h;
         }},
        {"removed by element",
         [](StringQueue& q, StringQueue&) {
             auto h = q.Enqueue("s", 9);
             q.Remove(std::string("s"));
             return h;
         }},
        {"cleared",
         [](StringQueue& q, StringQueue&) {
             auto h = q.Enqueue("s", 9);
             q.Clear();
             q.Enqueue("a", 1);
             q.Enqueue("b", 2);
             return h;
         }},
        {"of another queue", [](StringQueue&, StringQueue& other) { return other.Enqueue("s", 9); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        StringQueue queue(PriorityQueueType::Minimum);
        // Lives as long as the queue under test, so the handle from the other queue refers to an
        // entry that is still queued there and is refused for its owner alone.
        StringQueue other(PriorityQueueType::Minimum);
        queue.Enqueue("a", 1);
        queue.Enqueue("b", 2);
        const Handle stale = testCase.StaleHandle(queue, other);
        const Strings before = Walk(queue);

        EXPECT_THROW(queue.DecreaseKey(stale, 0), Engine::InvalidOperationException);
        EXPECT_THROW(queue.Remove(stale), Engine::InvalidOperationException);
        EXPECT_EQ(Walk(queue), before);
        EXPECT_EQ(Drain(queue), (Strings{"a", "b"}));
    }
    StringQueue queue(PriorityQueueType::Minimum);
    // A default handle names no entry at all and is reported as a null argument, unlike a stale
    // handle, which is an invalid operation.
    EXPECT_EQ(CatchError<Engine::ArgumentNullException>([&] { queue.Remove(Handle()); }).ParamName, "node");
}

TEST_F(FibonacciPriorityQueueTest, CustomComparisonOrdersEntriesAndRemoveForcesANodeOut) {
    // Looks at the value and ignores the priority, which is 0 for all entries. Lowering a priority
    // therefore could not bring a node to the front, and Remove has to force it out regardless of
    // the comparison.
    const auto byValue = [](const StringQueue::QueueElement& a, const StringQueue::QueueElement& b) {
        return a.Value.compare(b.Value);
    };
    StringQueue queue(byValue);
    std::map<std::string, Handle> handles;
    for (const std::string value : {"d", "b", "f", "a", "c", "e", "g"}) handles[value] = queue.Enqueue(value, 0);
    ASSERT_EQ(queue.Dequeue(), "a"); // links the rest into trees

    queue.Remove(handles["e"]);
    queue.Remove(handles["b"]);

    EXPECT_EQ(queue.Count(), 4);
    EXPECT_EQ(Drain(queue), (Strings{"c", "d", "f", "g"}));

    StringQueue fromCollection(Strings{"y", "x", "z"}, byValue);
    EXPECT_EQ(Drain(fromCollection), (Strings{"x", "y", "z"}));
}

TEST_F(FibonacciPriorityQueueTest, WalkFailsAtItsNextStepOnceTheQueueChanged) {
    struct Change {
        const char* Name;
        std::function<void(StringQueue&, const Handle&)> Apply;
    };
    const std::vector<Change> changes = {
        {"Enqueue", [](StringQueue& q, const Handle&) { q.Enqueue("d", 4); }},
        {"Dequeue", [](StringQueue& q, const Handle&) { q.Dequeue(); }},
        {"DecreaseKey", [](StringQueue& q, const Handle& h) { q.DecreaseKey(h, 0); }},
        {"Remove", [](StringQueue& q, const Handle& h) { q.Remove(h); }},
        {"Clear", [](StringQueue& q, const Handle&) { q.Clear(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        StringQueue queue(PriorityQueueType::Minimum);
        queue.Enqueue("a", 1);
        const Handle handle = queue.Enqueue("b", 2);
        auto it = queue.begin();
        // Moves on to b, the entry that the handle names, so Remove and Clear take away the very
        // entry the iterator stands on. The check against end() ensures that the later error comes
        // from the change and not from stepping past the end.
        ++it;
        ASSERT_NE(it, queue.end());
        change.Apply(queue, handle);
        EXPECT_THROW(++it, Engine::InvalidOperationException);
    }
}

// Random enqueues, dequeues, priority updates and removals (by handle and by element) against a
// reference ordered by priority. Priorities are distinct, so the served entry is always determined.
template <class Queue>
void AgreeWithASortedReference(PriorityQueueType type) {
    const bool maximum = type == PriorityQueueType::Maximum;
    Queue queue(type);
    std::set<std::pair<double, int>> reference; // keyed so that begin() is served first
    // Maps an id to its current priority and handle. The priority is kept so that the matching
    // pair in the reference can be rebuilt when the entry moves or leaves.
    std::map<int, std::pair<double, typename Queue::NodeHandle>> live;
    std::mt19937 random(maximum ? 99 : 7);
    std::uniform_real_distribution<double> priorities(-1000, 1000);
    // Negation lets one ascending set serve both orders: in a maximum queue priorities 3 and 1
    // become -3 and -1, so 3 comes first.
    const auto key = [&](double priority) { return maximum ? -priority : priority; };
    // Needs at least one live entry, since the distribution's upper bound is size - 1. The enqueue
    // branch takes over whenever nothing is live, so the branches that call this meet that
    // condition.
    const auto randomLive = [&] {
        auto it = live.begin();
        std::advance(it, std::uniform_int_distribution<int>(0, static_cast<int>(live.size()) - 1)(random));
        return it;
    };
    int nextId = 0;
    for (int step = 0; step < 6000; ++step) {
        // Of 100 draws about 45 enqueue, 15 dequeue, 28 update and 12 remove. The queue thus gains
        // about 18 entries per 100 steps and reaches roughly a thousand, enough for deep trees and
        // repeated cuts.
        const int op = std::uniform_int_distribution<int>(0, 99)(random);
        if (op < 45 || live.empty()) {
            const double priority = priorities(random);
            const int id = nextId++;
            live[id] = {priority, queue.Enqueue(id, priority)};
            reference.insert({key(priority), id});
        } else if (op < 60) {
            const int id = queue.Dequeue();
            ASSERT_EQ(id, reference.begin()->second) << "step " << step;
            reference.erase(reference.begin());
            live.erase(id);
        } else if (op < 88) {
            const auto it = randomLive();
            const double delta = std::uniform_real_distribution<double>(-20, 100)(random);
            // A positive delta moves toward the front in either order, a negative one away from
            // it. With priority 10 and delta -5 the target is 15 in a minimum queue and 5 in a
            // maximum one, and both must be refused.
            const double moved = it->second.first + (maximum ? delta : -delta);
            if (delta < 0) {
                EXPECT_THROW(queue.DecreaseKey(it->second.second, moved), Engine::ArgumentException);
                // The reference stays as it is; had the refused call changed the queue, a later
                // comparison of the front would show it.
                continue;
            }
            queue.DecreaseKey(it->second.second, moved);
            // The set finds its pair by the old key, so this must run before the stored priority
            // is overwritten below.
            reference.erase({key(it->second.first), it->first});
            reference.insert({key(moved), it->first});
            it->second.first = moved;
        } else {
            const auto it = randomLive();
            // Within this branch, even draws remove by handle and odd ones by element, so both
            // overloads get about half of the removals.
            if (op % 2 == 0) {
                queue.Remove(it->second.second);
            } else {
                ASSERT_TRUE(queue.Remove(it->first));
            }
            ASSERT_FALSE(queue.Contains(it->first));
            // Reads the priority and id through the iterator, so it has to come before the erase
            // that invalidates it.
            reference.erase({key(it->second.first), it->first});
            live.erase(it);
        }
        ASSERT_EQ(queue.Count(), static_cast<int>(reference.size()));
        if (!reference.empty()) {
            ASSERT_EQ(queue.Peek(), reference.begin()->second) << "step " << step;
        }
    }
    // The walk follows the trees, so contents are compared without regard to order. A multiset
    // keeps repeats, so an entry visited twice would show.
    std::multiset<int> walked(queue.begin(), queue.end());
    std::multiset<int> expected;
    for (const auto& entry : reference) expected.insert(entry.second);
    EXPECT_EQ(walked, expected);
    while (!reference.empty()) {
        ASSERT_EQ(queue.Dequeue(), reference.begin()->second);
        reference.erase(reference.begin());
    }
}

class FibonacciRandomTest : public EngineTest, public ::testing::WithParamInterface<PriorityQueueType> {};

TEST_P(FibonacciRandomTest, AgreesWithASortedReference) {
    AgreeWithASortedReference<FibonacciPriorityQueue<int>>(GetParam());
}

// Passes the built-in order as a template argument instead of relying on the default. The seed
// depends on the queue type alone, so both forms of the queue go through the same sequence of
// operations.
TEST_P(FibonacciRandomTest, AgreesWithASortedReferenceWithTheBuiltInOrderAsItsType) {
    AgreeWithASortedReference<FibonacciPriorityQueue<int, PriorityOrder>>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothTypes, FibonacciRandomTest,
                         ::testing::Values(PriorityQueueType::Minimum, PriorityQueueType::Maximum),
                         [](const auto& paramInfo) {
                             // The returned text becomes the suffix of the test's name, so it has
                             // to be unique and made of characters that GoogleTest accepts there.
                             return paramInfo.param == PriorityQueueType::Minimum ? std::string("Minimum")
                                                                                  : std::string("Maximum");
                         });

// ---- Pooled nodes ----

// A node that leaves the queue goes back to the pool and the next enqueue takes it again: the
// handles of its earlier entry must stay refused, and the new entry's handle must work.
TEST_F(FibonacciPriorityQueueTest, APooledNodeServesItsNextEntryAndRefusesHandlesOfTheLast) {
    struct Case {
        const char* Name;
        std::function<void(StringQueue& queue, const Handle& handle)> Release;
    };
    const std::vector<Case> cases = {
        {"dequeued", [](StringQueue& q, const Handle&) { ASSERT_EQ(q.Dequeue(), "old"); }},
        {"removed by handle", [](StringQueue& q, const Handle& h) { q.Remove(h); }},
        {"removed by element", [](StringQueue& q, const Handle&) { ASSERT_TRUE(q.Remove(std::string("old"))); }},
        {"cleared", [](StringQueue& q, const Handle&) { q.Clear(); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        StringQueue queue(PriorityQueueType::Minimum);
        // Priority 0 puts this entry ahead of b and c, so the case that releases it by a plain
        // Dequeue gets this one.
        const Handle old = queue.Enqueue("old", 0);
        queue.Enqueue("b", 2);
        queue.Enqueue("c", 3);
        testCase.Release(queue, old);

        // Several rounds matter: the old handle must stay refused however many entries have used
        // the node since, not just the first one after it.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            const Handle fresh = queue.Enqueue("new" + std::to_string(round), 10);
            // If the old handle were still honored, this would move the new entry from 10 to -1.
            // The expected type also separates a refused handle from a refused priority, which
            // raises ArgumentException.
            EXPECT_THROW(queue.DecreaseKey(old, -1), Engine::InvalidOperationException);
            EXPECT_THROW(queue.Remove(old), Engine::InvalidOperationException);
            EXPECT_FALSE(queue.Contains("old"));

            // From 10 to 1 passes b at 2, so the entry reaches the front only if the fresh handle
            // reaches its own node. In the cleared case it is alone in the queue.
            queue.DecreaseKey(fresh, 1);
            EXPECT_EQ(queue.Peek(), "new" + std::to_string(round)) << "the fresh handle moves its own entry";
            EXPECT_EQ(queue.Dequeue(), "new" + std::to_string(round));
            EXPECT_THROW(queue.DecreaseKey(fresh, 0), Engine::InvalidOperationException);
        }
        EXPECT_EQ(Drain(queue), testCase.Name == std::string("cleared") ? Strings{} : (Strings{"b", "c"}));
    }
}

// Values leave the pool with their entries: a pooled node keeps no element alive.
TEST_F(FibonacciPriorityQueueTest, NodesBackInThePoolHoldNoElement) {
    struct Case {
        const char* Name;
        std::function<void(FibonacciPriorityQueue<std::shared_ptr<int>>& queue,
                           const FibonacciPriorityQueue<std::shared_ptr<int>>::NodeHandle& handle)>
            Release;
    };
    using Queue = FibonacciPriorityQueue<std::shared_ptr<int>>;
    const std::vector<Case> cases = {
        {"dequeued", [](Queue& q, const Queue::NodeHandle&) { q.Dequeue(); }},
        {"removed by handle", [](Queue& q, const Queue::NodeHandle& h) { q.Remove(h); }},
        {"cleared", [](Queue& q, const Queue::NodeHandle&) { q.Clear(); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        Queue queue(PriorityQueueType::Minimum);
        auto element = std::make_shared<int>(7);
        const auto handle = queue.Enqueue(element, 1);
        testCase.Release(queue, handle);
        // The queue and the handle both still exist here, so a count of 1 means that neither holds
        // the element; the one owner left is the local variable.
        EXPECT_EQ(element.use_count(), 1);
    }
}

// A caller's comparison type, stateful, with Remove forcing an entry out regardless of it.
TEST_F(FibonacciPriorityQueueTest, AComparisonTypeOrdersEntriesByItsOwnState) {
    struct ByLengthThenText {
        bool Longest;
        int operator()(const StringQueue::QueueElement& a, const StringQueue::QueueElement& b) const {
            // The flag flips the length rule and leaves the text rule alone. For "bb" against "a"
            // the size test is false: with Longest false that equals the flag and gives 1, so "a"
            // goes first; with Longest true it gives -1 and "bb" goes first.
            if (a.Value.size() != b.Value.size()) return (a.Value.size() < b.Value.size()) == Longest ? 1 : -1;
            return a.Value.compare(b.Value);
        }
    };
    for (const bool longest : {false, true}) {
        SCOPED_TRACE(longest);
        FibonacciPriorityQueue<std::string, ByLengthThenText> queue(ByLengthThenText{longest});
        std::map<std::string, FibonacciPriorityQueue<std::string, ByLengthThenText>::NodeHandle> handles;
        for (const std::string value : {"ccc", "a", "bb", "dddd", "b"}) handles[value] = queue.Enqueue(value, 0);
        // "bb" ranks in the middle under both settings, so its removal has to work for an entry
        // that the comparison would not serve next.
        queue.Remove(handles["bb"]);
        std::vector<std::string> served;
        while (!queue.IsEmpty()) served.push_back(queue.Dequeue());
        // "a" comes before "b" in both results, since equal lengths fall back to ascending text
        // whatever the flag says.
        EXPECT_EQ(served, longest ? (Strings{"dddd", "ccc", "a", "b"}) : (Strings{"a", "b", "ccc", "dddd"}));
    }
}

} // namespace
