#pragma once
// A Fibonacci heap whose entries carry a double priority, with node handles for moving an entry
// toward the front and for removing a given entry.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "Plugins/PriorityQueues/IPriorityQueue.h"
#include "engine/core/Errors.h"

namespace PriorityQueues {

/// Which end of the priority order a built-in queue serves first.
enum class PriorityQueueType { Minimum = 0, Maximum = 1 };

template <class T, class Equal = std::equal_to<T>>
class FibonacciPriorityQueue final : public IPriorityQueue<T> {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    /// An entry: the queued value and its priority.
    class QueueElement {
    public:
        T Value;
        double Priority = 0;

    private:
        friend FibonacciPriorityQueue;
        QueueElement(T value, double priority) : Value(std::move(value)), Priority(priority) {}
    };

    /// Below 0 when the first entry is served before the second.
    using Comparison = std::function<int(const QueueElement&, const QueueElement&)>;

    /// A caller's handle to one entry; valid until the entry leaves the queue or the queue is cleared.
    class Node {
    public:
        Node(PassKey, QueueElement key, const FibonacciPriorityQueue* owner) : Key(std::move(key)), _owner(owner) {}

    private:
        friend FibonacciPriorityQueue;
        Node* Parent = nullptr;
        Node* Child = nullptr;
        Node* Left = this;
        Node* Right = this;
        int Degree = 0;
        bool IsMarked = false;
        QueueElement Key;
        const FibonacciPriorityQueue* _owner;
        bool _isLive = true;
        // Keeps the node alive while it is queued; released when it leaves the queue.
        std::shared_ptr<Node> _self;
    };

    using NodeHandle = std::shared_ptr<Node>;

    /// A queue with the built-in order of priorities: ascending for `Minimum`, descending for `Maximum`.
    explicit FibonacciPriorityQueue(PriorityQueueType type)
        : _comparer(type == PriorityQueueType::Maximum ? MAXIMUM_COMPARER : MINIMUM_COMPARER),
          _isMaxHeap(type == PriorityQueueType::Maximum), _hasCustomComparer(false), _type(type) {}

    /// A queue ordered by the caller's comparison of entries.
    explicit FibonacciPriorityQueue(Comparison comparer) : _comparer(std::move(comparer)), _hasCustomComparer(true) {}

    /// As the comparison constructor, then each element enqueued with priority 0 in collection order.
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<const R&>, T>
    FibonacciPriorityQueue(const R& collection, Comparison comparer) : FibonacciPriorityQueue(std::move(comparer)) {
        for (const auto& element : collection) Enqueue(element);
    }

    FibonacciPriorityQueue(std::initializer_list<T> collection, Comparison comparer)
        : FibonacciPriorityQueue(std::vector<T>(collection), std::move(comparer)) {}

    FibonacciPriorityQueue(const FibonacciPriorityQueue&) = delete;
    FibonacciPriorityQueue& operator=(const FibonacciPriorityQueue&) = delete;

    ~FibonacciPriorityQueue() override { DropAllNodes(); }

    PriorityQueueType Type() const { return _type; }

    int Count() const override { return _count; }

    bool IsEmpty() const override { return _minNode == nullptr; }

    void Clear() override {
        DropAllNodes();
        _minNode = nullptr;
        _count = 0;
        ++_version;
    }

    void Enqueue(const T& element) override { Enqueue(element, 0); }

    /// Queues `element` with `priority` and returns its handle.
    NodeHandle Enqueue(const T& element, double priority) {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        if (std::isnan(priority)) throw Engine::ArgumentException("Priority value can't be NaN", "priority");
        auto node = std::make_shared<Node>(PassKey{}, QueueElement(element, priority), this);
        node->_self = node;
        _minNode = MergeLists(_minNode, node.get());
        ++_count;
        ++_version;
        return node;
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
        CheckHandle(node);
        if (std::isnan(newPriority)) throw Engine::ArgumentException("New priority value can't be NaN", "newPriority");
        const QueueElement probe(T{}, newPriority);
        if (_comparer(probe, node->Key) > 0) throw Engine::ArgumentException("New priority exceeds old", "newPriority");
        DecreaseKeyUnchecked(node.get(), newPriority);
        ++_version;
    }

    /// Removes the entry of a live handle of this queue.
    void Remove(const NodeHandle& node) {
        CheckHandle(node);
        RemoveNode(node.get());
    }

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
    /// The order of doubles used by the built-in comparisons: NaN equals NaN and ranks below every number.
    static int ComparePriorities(double a, double b) {
        if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
        if (std::isnan(b)) return 1;
        return a < b ? -1 : (a > b ? 1 : 0);
    }

    static inline const Comparison MINIMUM_COMPARER = [](const QueueElement& a, const QueueElement& b) {
        return ComparePriorities(a.Priority, b.Priority);
    };
    static inline const Comparison MAXIMUM_COMPARER = [](const QueueElement& a, const QueueElement& b) {
        return ComparePriorities(b.Priority, a.Priority);
    };

    void CheckHandle(const NodeHandle& node) const {
        if (!node) throw Engine::ArgumentNullException("node");
        if (node->_owner != this || !node->_isLive)
            throw Engine::InvalidOperationException("The node is not a live entry of this queue");
    }

    int Compare(const Node* a, const Node* b) const { return _comparer(a->Key, b->Key); }

    /// Splices two circular lists and returns the better of the two given nodes; a tie returns `two`.
    Node* MergeLists(Node* one, Node* two) const {
        if (one == nullptr) return two;
        if (two == nullptr) return one;
        Node* r = one->Right;
        one->Right = two->Right;
        one->Right->Left = one;
        two->Right = r;
        two->Right->Left = two;
        return Compare(one, two) < 0 ? one : two;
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
        if (Node* child = m->Child) {
            Node* c = child;
            do {
                c->Parent = nullptr;
                c = c->Right;
            } while (c != child);
        }
        _minNode = MergeLists(_minNode, m->Child);
        if (_minNode != nullptr) Consolidate();
        return Release(m);
    }

    /// Links roots of equal degree until every root has its own degree, then settles the minimum.
    void Consolidate() {
        // Both lists start empty on every extraction; keeping them as members only reuses their storage.
        _visit.clear();
        _degrees.clear();
        Node* start = _minNode;
        Node* walk = start;
        do {
            _visit.push_back(walk);
            walk = walk->Right;
        } while (walk != start);

        for (Node* cur : _visit) {
            while (true) {
                while (static_cast<std::size_t>(cur->Degree) >= _degrees.size()) _degrees.push_back(nullptr);
                Node*& slot = _degrees[static_cast<std::size_t>(cur->Degree)];
                if (slot == nullptr) {
                    slot = cur;
                    break;
                }
                Node* other = slot;
                slot = nullptr;
                const bool otherWins = Compare(other, cur) < 0;
                Node* winner = otherWins ? other : cur;
                Node* loser = otherWins ? cur : other;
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
            if (Compare(cur, _minNode) <= 0) _minNode = cur;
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
        if (node->Parent != nullptr && Compare(node, node->Parent) <= 0) CutNode(node);
        if (Compare(node, _minNode) <= 0) _minNode = node;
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
        struct Frame {
            Node* start;
            Node* current;
        };
        const Equal equal{};
        std::vector<Frame> stack{{start, start}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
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

    /// Takes a node out of service and returns its value; the node lives on only in callers' handles.
    T Release(Node* node) {
        node->_isLive = false;
        node->_owner = nullptr;
        const std::shared_ptr<Node> keep = std::move(node->_self);
        return std::move(node->Key.Value);
    }

    void DropAllNodes() {
        for (Node* node : PostOrder()) Release(node);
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

    int _count = 0;
    Node* _minNode = nullptr;
    Comparison _comparer;
    bool _isMaxHeap = false;
    bool _hasCustomComparer = false;
    PriorityQueueType _type = PriorityQueueType::Minimum;
    std::uint64_t _version = 0;
    std::vector<Node*> _visit;
    std::vector<Node*> _degrees;
};

} // namespace PriorityQueues
