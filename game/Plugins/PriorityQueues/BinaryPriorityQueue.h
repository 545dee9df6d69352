#pragma once
// A binary min-heap over a caller's comparison, stored as an implicit tree in one array.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "Plugins/PriorityQueues/IPriorityQueue.h"
#include "engine/core/Errors.h"

namespace PriorityQueues {

template <class T, class Equal = std::equal_to<T>>
class BinaryPriorityQueue : public IPriorityQueue<T> {
public:
    /// Below 0 when the first is served before the second, 0 when they rank equal, above 0 otherwise.
    using Comparison = std::function<int(const T&, const T&)>;

    explicit BinaryPriorityQueue(Comparison comparer) : Comparer(std::move(comparer)) {}

    /// Empty storage reserved for `capacity` elements; the storage still grows past it.
    BinaryPriorityQueue(int capacity, Comparison comparer) : Comparer(std::move(comparer)) {
        if (capacity < 0) throw Engine::ArgumentOutOfRangeException("capacity", std::to_string(capacity), "");
        Heap.reserve(static_cast<std::size_t>(capacity));
    }

    /// The collection's elements in collection order, then heapified; null elements are refused.
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<const R&>, T>
    BinaryPriorityQueue(const R& collection, Comparison comparer) : Comparer(std::move(comparer)) {
        for (const auto& element : collection) {
            if (IsNullElement<T>(element)) throw Engine::ArgumentNullException("element");
        }
        if constexpr (std::ranges::sized_range<const R&>) Heap.reserve(std::ranges::size(collection));
        for (const auto& element : collection) Heap.push_back(element);
        Heapify();
    }

    BinaryPriorityQueue(std::initializer_list<T> collection, Comparison comparer)
        : BinaryPriorityQueue(std::vector<T>(collection), std::move(comparer)) {}

    int Count() const final { return static_cast<int>(Heap.size()); }

    void Clear() override {
        Heap.clear();
        IncrementVersion();
    }

    /// Scans the storage for an equal element.
    bool Contains(const T& element) const override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        const Equal equal{};
        for (int i = 0; i < Count(); ++i) {
            if (equal(Heap[i], element)) return true;
        }
        return false;
    }

    T Dequeue() override {
        if (IsEmpty()) throw Engine::InvalidOperationException("Queue is empty");
        return RemoveAt(0);
    }

    void Enqueue(const T& element) override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        Heap.push_back(element);
        IncrementVersion();
        Swim(Count() - 1);
    }

    bool IsEmpty() const override { return Count() == 0; }

    T Peek() const override {
        if (IsEmpty()) throw Engine::InvalidOperationException("Queue is empty");
        return Heap[0];
    }

    /// Removes the first equal element in storage order.
    bool Remove(const T& element) override {
        if (IsNullElement(element)) return false;
        const Equal equal{};
        for (int i = 0; i < Count(); ++i) {
            if (equal(Heap[i], element)) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

protected:
    /// Exchanges the elements at two storage positions; every sift moves elements only through here.
    virtual void Swap(int i, int j) {
        std::swap(Heap[i], Heap[j]);
        IncrementVersion();
    }

    /// Removes and returns the element at a storage position, restoring heap order.
    virtual T RemoveAt(int index) {
        CheckIndex(index);
        const int last = Count() - 1;
        Swap(index, last);
        T item = std::move(Heap.back());
        Heap.pop_back();
        IncrementVersion();
        if (index == last) return item;
        RestoreAt(index);
        return item;
    }

    /// A tie counts as less.
    bool Less(int i, int j) const { return Comparer(Heap[i], Heap[j]) <= 0; }

    /// Moves the element at `index` up while it ranks at or before its parent.
    void Swim(int index) {
        while (index > 0) {
            const int parent = (index - 1) / 2;
            if (!Less(index, parent)) return;
            Swap(parent, index);
            index = parent;
        }
    }

    /// Moves the element at `index` down while a child ranks strictly before it; the right child wins a tie.
    void Sink(int index) {
        while (true) {
            const int left = 2 * index + 1;
            const int right = 2 * index + 2;
            if (left >= Count()) return;
            const int child = (right < Count() && Less(right, left)) ? right : left;
            if (Less(index, child)) return;
            Swap(child, index);
            index = child;
        }
    }

    /// Self-check: heap order holds in the subtree rooted at `index`.
    bool IsHeapInvariantMaintained(int index) const {
        const int left = 2 * index + 1;
        const int right = 2 * index + 2;
        if (left < Count() && !Less(index, left)) return false;
        if (right < Count() && !Less(index, right)) return false;
        if (left < Count() && !IsHeapInvariantMaintained(left)) return false;
        return right >= Count() || IsHeapInvariantMaintained(right);
    }

    /// Bottom-up heap construction over the whole storage.
    void Heapify() {
        for (int p = std::max(0, Count() / 2 - 1); p >= 0; --p) Sink(p);
    }

    /// Refuses a position outside the storage.
    void CheckIndex(int index) const {
        if (index < 0 || index > Count() - 1)
            throw Engine::ArgumentOutOfRangeException("index", std::to_string(index), "");
    }

    /// Settles the element moved into `index` by a removal: down first, up when it did not move down.
    void RestoreAt(int index) {
        const T moved = Heap[index];
        Sink(index);
        if (Equal{}(Heap[index], moved)) Swim(index);
    }

    /// Marks the queue as changed, so that a walk in progress fails at its next step.
    void IncrementVersion() { ++_version; }

    /// The implicit binary tree: the children of p are 2p + 1 and 2p + 2.
    std::vector<T> Heap;
    Comparison Comparer;

private:
    class HeapCursor final : public IPriorityQueue<T>::Cursor {
    public:
        explicit HeapCursor(const BinaryPriorityQueue& queue) : _queue(queue), _version(queue._version) {}

        bool MoveNext() override {
            if (_version != _queue._version)
                throw Engine::InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            if (_index + 1 < _queue.Count()) {
                ++_index;
                _current = _queue.Heap[_index];
                return true;
            }
            _index = _queue.Count();
            _current.reset();
            return false;
        }

        const T& Current() const override { return *_current; }

    private:
        const BinaryPriorityQueue& _queue;
        std::uint64_t _version;
        int _index = -1;
        std::optional<T> _current;
    };

    std::shared_ptr<typename IPriorityQueue<T>::Cursor> CreateCursor() const override {
        return std::make_shared<HeapCursor>(*this);
    }

    std::uint64_t _version = 0;
};

} // namespace PriorityQueues
