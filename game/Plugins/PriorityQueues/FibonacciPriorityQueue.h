#pragma once
// A Fibonacci heap whose entries carry a double priority, with node handles for moving an entry
// toward the front and for removing a given entry.
//
// The comparison of entries is a type parameter: the default `std::function` takes any callable,
// `PriorityOrder` is the built-in order called directly, and a functor type of the caller's is
// inlined the same way.
//
// Nodes are pooled: a node that leaves the queue (dequeued, removed, cleared) goes on a free list
// and the next enqueue takes it back, so a queue in steady state allocates nothing. A handle names
// its queue, its node and the node's generation, which moves on each time the node leaves the
// queue; a handle of an entry no longer queued, or of another queue, is therefore refused without
// touching another queue's memory. A handle must not be used after its queue is destroyed.
#include <atomic>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "Plugins/PriorityQueues/IPriorityQueue.h"
#include "engine/core/Errors.h"

namespace PriorityQueues {

/// Which end of the priority order a built-in queue serves first.
enum class PriorityQueueType { Minimum = 0, Maximum = 1 };

template <class T, class Compare, class Equal>
class FibonacciPriorityQueue;

/// An entry of a Fibonacci queue: the queued value and its priority; made only by the queue.
template <class T>
class FibonacciQueueElement {
public:
    T Value;
    double Priority = 0;

private:
    template <class, class, class>
    friend class FibonacciPriorityQueue;
    FibonacciQueueElement(T value, double priority) : Value(std::move(value)), Priority(priority) {}
};

/// The built-in orders of priorities: ascending for `Minimum`, descending for `Maximum`. The order
/// of doubles is total: NaN equals NaN and ranks below every number.
class PriorityOrder {
public:
    constexpr explicit PriorityOrder(PriorityQueueType type) : _type(type) {}

    template <class T>
    int operator()(const FibonacciQueueElement<T>& a, const FibonacciQueueElement<T>& b) const {
        return _type == PriorityQueueType::Maximum ? ComparePriorities(b.Priority, a.Priority)
                                                   : ComparePriorities(a.Priority, b.Priority);
    }

    /// The order this comparison serves first.
    constexpr PriorityQueueType Type() const { return _type; }

    static int ComparePriorities(double a, double b) {
        if (a < b) return -1;
        if (a > b) return 1;
        if (a == b) return 0;
        if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
        return 1;
    }

private:
    PriorityQueueType _type;
};

template <class T, class Compare = std::function<int(const FibonacciQueueElement<T>&, const FibonacciQueueElement<T>&)>,
          class Equal = std::equal_to<T>>
class FibonacciPriorityQueue final : public IPriorityQueue<T> {
    static_assert(
        std::is_invocable_r_v<int, const Compare&, const FibonacciQueueElement<T>&, const FibonacciQueueElement<T>&>,
        "Compare must be callable as int(const QueueElement&, const QueueElement&) const: below 0 when "
        "the first entry is served first");

    struct PassKey {
        explicit PassKey() = default;
    };

public:
    /// An entry: the queued value and its priority.
    using QueueElement = FibonacciQueueElement<T>;

    /// Below 0 when the first entry is served before the second.
    using Comparison = Compare;

    /// A node of the forest; callers only ever hold a `NodeHandle` to one.
    class alignas(64) Node {
    public:
        Node(PassKey, QueueElement key) : Key(std::move(key)) {}

    private:
        friend FibonacciPriorityQueue;
        Node* Parent = nullptr;
        Node* Child = nullptr;
        Node* Left = this;
        Node* Right = this; // also the next free node while the node is pooled
        int Degree = 0;
        std::uint32_t _generation = 0;
        bool IsMarked = false;
        bool _isLive = true;
        QueueElement Key;
    };

    /// A caller's handle to one entry; valid until the entry leaves the queue or the queue is
    /// cleared. The default handle is the null handle.
    class NodeHandle {
    public:
        NodeHandle() = default;
        /// False for the null handle.
        explicit operator bool() const { return _node != nullptr; }

    private:
        friend FibonacciPriorityQueue;
        NodeHandle(std::uint64_t queueId, Node* node)
            : _queueId(queueId), _node(node), _generation(node->_generation) {}
        std::uint64_t _queueId = 0;
        Node* _node = nullptr;
        std::uint32_t _generation = 0;
    };

    /// A queue with the built-in order of priorities: ascending for `Minimum`, descending for `Maximum`.
    explicit FibonacciPriorityQueue(
        PriorityQueueType type) requires std::constructible_from<Compare, const PriorityOrder&>
        : _comparer(type == PriorityQueueType::Maximum ? MAXIMUM_ORDER : MINIMUM_ORDER),
          _isMaxHeap(type == PriorityQueueType::Maximum),
          _hasCustomComparer(false),
          _type(type) {}

    /// A queue ordered by the caller's comparison of entries.
    explicit FibonacciPriorityQueue(Compare comparer) : _comparer(std::move(comparer)), _hasCustomComparer(true) {}

    /// As the comparison constructor, then each element enqueued with priority 0 in collection order.
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<const R&>, T>
    FibonacciPriorityQueue(const R& collection, Compare comparer) : FibonacciPriorityQueue(std::move(comparer)) {
        for (const auto& element : collection) Enqueue(element);
    }

    FibonacciPriorityQueue(std::initializer_list<T> collection, Compare comparer)
        : FibonacciPriorityQueue(std::vector<T>(collection), std::move(comparer)) {}

    FibonacciPriorityQueue(const FibonacciPriorityQueue&) = delete;
    FibonacciPriorityQueue& operator=(const FibonacciPriorityQueue&) = delete;

    PriorityQueueType Type() const { return _type; }

    int Count() const override { return _count; }

    bool IsEmpty() const override { return _minNode == nullptr; }

    /// Every node goes back to the pool; the pool keeps its storage.
    void Clear() override {
        for (Node& node : _pool) {
            if (node._isLive) Release(&node);
        }
        _minNode = nullptr;
        _count = 0;
        ++_version;
    }

    void Enqueue(const T& element) override { Enqueue(element, 0); }

    /// Queues `element` with `priority` and returns its handle.
    NodeHandle Enqueue(const T& element, double priority) {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        if (std::isnan(priority)) throw Engine::ArgumentException("Priority value can't be NaN", "priority");
        Node* node = TakeNode(element, priority);
        _minNode = MergeLists(_minNode, node);
        ++_count;
        ++_version;
        return NodeHandle(_id, node);
    }

    T Peek() const override {
        if (IsEmpty()) throw Engine::InvalidOperationException("Queue is empty");
        return _minNode->Key.Value;
    }

    T Dequeue() override {
        if (IsEmpty()) throw Engine::InvalidOperationException("Queue is empty");
        return ExtractMin();
    }

    /// Moves an entry toward the front: a lower priority in a `Minimum` queue, a higher one in a `Maximum` queue.
    void DecreaseKey(const NodeHandle& node, double newPriority) {
        Node* live = CheckHandle(node);
        if (std::isnan(newPriority)) throw Engine::ArgumentException("New priority value can't be NaN", "newPriority");
        const QueueElement probe(T{}, newPriority);
        if (_comparer(probe, live->Key) > 0) throw Engine::ArgumentException("New priority exceeds old", "newPriority");
        DecreaseKeyUnchecked(live, newPriority);
        ++_version;
    }

    /// Removes the entry of a live handle of this queue.
    void Remove(const NodeHandle& node) { RemoveNode(CheckHandle(node)); }

    /// Searches the whole forest for an equal value.
    bool Contains(const T& element) const override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        return Find(element, _minNode) != nullptr;
    }

    /// Removes the first entry with an equal value met by the forest search.
    bool Remove(const T& element) override {
        if (IsNullElement(element)) return false;
        Node* node = Find(element, _minNode);
        if (node == nullptr) return false;
        RemoveNode(node);
        return true;
    }

private:
    static constexpr PriorityOrder MINIMUM_ORDER{PriorityQueueType::Minimum};
    static constexpr PriorityOrder MAXIMUM_ORDER{PriorityQueueType::Maximum};
    static constexpr int MAX_DEGREE = 48;

    static std::uint64_t NextQueueId() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    /// The node of a live handle of this queue; refuses the null handle and every other.
    Node* CheckHandle(const NodeHandle& node) const {
        if (!node) throw Engine::ArgumentNullException("node");
        if (node._queueId != _id || node._node->_generation != node._generation)
            throw Engine::InvalidOperationException("The node is not a live entry of this queue");
        return node._node;
    }

    /// A one-node list holding the entry: a pooled node when there is one, else a new one.
    Node* TakeNode(const T& element, double priority) {
        Node* node = _freeNodes;
        if (node == nullptr) return &_pool.emplace_back(PassKey{}, QueueElement(element, priority));
        _freeNodes = node->Right;
        node->Parent = nullptr;
        node->Child = nullptr;
        node->Left = node;
        node->Right = node;
        node->Degree = 0;
        node->IsMarked = false;
        node->_isLive = true;
        node->Key.Value = element;
        node->Key.Priority = priority;
        return node;
    }

    /// Takes a node out of service, returns its value and puts the node back in the pool; the
    /// generation moves on, so the handles given out for it no longer match.
    T Release(Node* node) {
        node->_isLive = false;
        ++node->_generation;
        node->Right = _freeNodes;
        _freeNodes = node;
        return std::move(node->Key.Value);
    }

    /// True when `a` ranks strictly before `b`.
    bool Before(const Node* a, const Node* b) const {
        if constexpr (std::is_same_v<Compare, PriorityOrder>) {
            // No queued priority is NaN (both entry points refuse it), so the total order of doubles
            // is the plain one here.
            return _comparer.Type() == PriorityQueueType::Maximum ? b->Key.Priority < a->Key.Priority
                                                                  : a->Key.Priority < b->Key.Priority;
        } else {
            return _comparer(a->Key, b->Key) < 0;
        }
    }

    /// True when `a` ranks before `b` or equal to it.
    bool AtOrBefore(const Node* a, const Node* b) const {
        if constexpr (std::is_same_v<Compare, PriorityOrder>) {
            return _comparer.Type() == PriorityQueueType::Maximum ? b->Key.Priority <= a->Key.Priority
                                                                  : a->Key.Priority <= b->Key.Priority;
        } else {
            return _comparer(a->Key, b->Key) <= 0;
        }
    }

    /// Splices two circular lists and returns the better of the two given nodes; a tie returns `two`.
    Node* MergeLists(Node* one, Node* two) const {
        if (one == nullptr) return two;
        if (two == nullptr) return one;
        Node* r = one->Right;
        one->Right = two->Right;
        one->Right->Left = one;
        two->Right = r;
        two->Right->Left = two;
        return Before(one, two) ? one : two;
    }

    T ExtractMin() {
        --_count;
        ++_version;
        Node* m = _minNode;
        if (m->Right == m) {
            _minNode = nullptr;
        } else {
            m->Left->Right = m->Right;
            m->Right->Left = m->Left;
            _minNode = m->Right;
        }
        // m's children lose their parent as `Consolidate` walks them, all of them being roots now.
        _minNode = MergeLists(_minNode, m->Child);
        if (_minNode != nullptr) Consolidate();
        return Release(m);
    }

    /// Links roots of equal degree until every root has its own degree, then settles the minimum.
    ///
    /// The roots are taken in list order from `_minNode`, once around. A link only ever takes out
    /// of the root list a root already taken (the current one or one waiting in the degree table),
    /// so the roots not yet taken stay in place and the walk follows `Right` directly, the next
    /// root read before the current one is linked; it ends at the root left of the first.
    void Consolidate() {
        // A root of degree k heads at least F(k + 2) nodes, so with fewer than 2^31 nodes no degree
        // reaches 46; the table needs no growing. A bit per degree says which slots hold a root, so
        // the table is never cleared.
        static_assert(MAX_DEGREE <= 64);
        Node* degrees[MAX_DEGREE];
        std::uint64_t held = 0;
        Node* cur = _minNode;
        Node* const last = cur->Left;
        while (true) {
            Node* const next = cur->Right;
            const bool isLast = cur == last;
            cur->Parent = nullptr;
            while (true) {
                const int degree = cur->Degree;
                const std::uint64_t bit = std::uint64_t{1} << degree;
                if ((held & bit) == 0) {
                    degrees[degree] = cur;
                    held |= bit;
                    break;
                }
                held &= ~bit;
                Node* const other = degrees[degree];
                const bool otherWins = Before(other, cur);
                Node* const winner = otherWins ? other : cur;
                Node* const loser = otherWins ? cur : other;
                loser->Right->Left = loser->Left;
                loser->Left->Right = loser->Right;
                loser->Left = loser;
                loser->Right = loser;
                winner->Child = MergeLists(winner->Child, loser);
                loser->Parent = winner;
                loser->IsMarked = false;
                ++winner->Degree;
                cur = winner;
            }
            if (AtOrBefore(cur, _minNode)) _minNode = cur;
            if (isLast) break;
            cur = next;
        }
    }

    /// Cuts `node` from its parent into the root list, cutting marked ancestors in turn.
    void CutNode(Node* node) {
        while (true) {
            node->IsMarked = false;
            Node* parent = node->Parent;
            if (parent == nullptr) return;
            const bool hasSiblings = node->Right != node;
            if (hasSiblings) {
                node->Right->Left = node->Left;
                node->Left->Right = node->Right;
            }
            if (parent->Child == node) parent->Child = hasSiblings ? node->Right : nullptr;
            --parent->Degree;
            node->Left = node;
            node->Right = node;
            _minNode = MergeLists(_minNode, node);
            node->Parent = nullptr;
            if (!parent->IsMarked) {
                parent->IsMarked = true;
                return;
            }
            node = parent;
        }
    }

    void DecreaseKeyUnchecked(Node* node, double priority) {
        node->Key.Priority = priority;
        if (node->Parent != nullptr && AtOrBefore(node, node->Parent)) CutNode(node);
        if (AtOrBefore(node, _minNode)) _minNode = node;
    }

    /// Forces `node` to the front regardless of the comparison.
    void DecreaseKeyUnchecked(Node* node) {
        if (node->Parent != nullptr) CutNode(node);
        _minNode = node;
    }

    void RemoveNode(Node* node) {
        if (_hasCustomComparer) {
            DecreaseKeyUnchecked(node);
        } else {
            DecreaseKeyUnchecked(node, _isMaxHeap ? std::numeric_limits<double>::infinity()
                                                  : -std::numeric_limits<double>::infinity());
        }
        Dequeue();
    }

    /// Depth-first search from `start`: each node, then its children, then its next sibling.
    Node* Find(const T& element, Node* start) const {
        if (start == nullptr) return nullptr;
        const Equal equal{};
        std::vector<FindFrame>& stack = _findStack;
        stack.clear();
        stack.push_back({start, start});
        while (!stack.empty()) {
            FindFrame& frame = stack.back();
            Node* node = frame.current;
            if (node->Right == frame.start) {
                stack.pop_back();
            } else {
                frame.current = node->Right;
            }
            if (equal(node->Key.Value, element)) return node;
            if (node->Child != nullptr) stack.push_back({node->Child, node->Child});
        }
        return nullptr;
    }

    /// Every node in enumeration order: the roots from the minimum, each tree in post-order.
    std::vector<Node*> PostOrder() const {
        std::vector<Node*> nodes;
        if (_minNode == nullptr) return nodes;
        nodes.reserve(static_cast<std::size_t>(_count));
        struct Frame {
            Node* start;
            Node* current;
            bool childrenDone;
        };
        std::vector<Frame> stack{{_minNode, _minNode, false}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            Node* node = frame.current;
            if (!frame.childrenDone && node->Child != nullptr) {
                frame.childrenDone = true;
                stack.push_back({node->Child, node->Child, false});
                continue;
            }
            nodes.push_back(node);
            if (node->Right == frame.start) {
                stack.pop_back();
            } else {
                frame.current = node->Right;
                frame.childrenDone = false;
            }
        }
        return nodes;
    }

    class ForestCursor final : public IPriorityQueue<T>::Cursor {
    public:
        explicit ForestCursor(const FibonacciPriorityQueue& queue)
            : _queue(queue), _version(queue._version), _nodes(queue.PostOrder()) {}

        bool MoveNext() override {
            if (_version != _queue._version)
                throw Engine::InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            if (_index < _nodes.size()) {
                _current = _nodes[_index++]->Key.Value;
                return true;
            }
            _current.reset();
            return false;
        }

        const T& Current() const override { return *_current; }

    private:
        const FibonacciPriorityQueue& _queue;
        std::uint64_t _version;
        std::vector<Node*> _nodes;
        std::size_t _index = 0;
        std::optional<T> _current;
    };

    std::shared_ptr<typename IPriorityQueue<T>::Cursor> CreateCursor() const override {
        return std::make_shared<ForestCursor>(*this);
    }

    /// One level of the forest search: the list it walks and where it stands.
    struct FindFrame {
        Node* start;
        Node* current;
    };

    int _count = 0;
    Node* _minNode = nullptr;
    [[no_unique_address]] Compare _comparer;
    bool _isMaxHeap = false;
    bool _hasCustomComparer = false;
    PriorityQueueType _type = PriorityQueueType::Minimum;
    std::uint64_t _version = 0;
    std::uint64_t _id = NextQueueId();
    mutable std::vector<FindFrame> _findStack; // the search's stack, kept for its storage
    std::deque<Node> _pool;                    // every node ever made, at stable addresses
    Node* _freeNodes = nullptr;                // pooled nodes, linked through Right
};

} // namespace PriorityQueues
