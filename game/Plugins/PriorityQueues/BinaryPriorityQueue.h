#pragma once
// A binary min-heap over a caller's comparison, stored as an implicit tree in one array.
//
// The comparison is a type parameter. The default, `std::function`, takes any callable at run
// time; a functor type of the caller's (any `int(const T&, const T&) const`) is called directly
// and inlined into the sifts, which is what gives library speed. The sifts only ask `<= 0` and
// `> 0`; written as `a > b ? 1 : (a < b ? -1 : 0)`, a comparison folds to the single compare `a > b`.
//
// Subclasses see every exchange: `Swim` and `Sink` move elements only through the overridable
// `Swap`. A queue whose dynamic type is exactly this class has no override to tell, so its
// operations move elements through a hole instead (one move per level instead of a swap) and
// settle a removal's replacement bottom-up (one comparison per level on the way down, as
// std::pop_heap does). For a comparison that is a consistent order, both reach the same storage
// as the exchange-by-exchange sifts, ties included: the path of chosen children is the same, and
// the elements along it are in order, so the replacement stops at the same level either way.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Plugins/PriorityQueues/IPriorityQueue.h"
#include "engine/core/Errors.h"

namespace PriorityQueues {

/// The comparison a queue of T accepts: below 0 when the first is served before the second,
/// 0 when they rank equal, above 0 otherwise.
template <class Compare, class T>
concept ThreeWayComparison = std::is_invocable_r_v<int, const Compare&, const T&, const T&>;

template <class T, class Compare = std::function<int(const T&, const T&)>, class Equal = std::equal_to<T>>
class BinaryPriorityQueue : public IPriorityQueue<T> {
    static_assert(ThreeWayComparison<Compare, T>,
                  "Compare must be callable as int(const T&, const T&) const: below 0 when the first is served first");

public:
    /// Below 0 when the first is served before the second, 0 when they rank equal, above 0 otherwise.
    using Comparison = Compare;

    explicit BinaryPriorityQueue(Compare comparer) : Comparer(std::move(comparer)) {}

    /// Empty storage reserved for `capacity` elements; the storage still grows past it.
    BinaryPriorityQueue(int capacity, Compare comparer) : Comparer(std::move(comparer)) {
        if (capacity < 0) throw Engine::ArgumentOutOfRangeException("capacity", std::to_string(capacity), "");
        Heap.reserve(static_cast<std::size_t>(capacity));
    }

    /// The collection's elements in collection order, then heapified; null elements are refused.
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<const R&>, T> BinaryPriorityQueue(const R& collection,
                                                                                                  Compare comparer)
        : Comparer(std::move(comparer)) {
        for (const auto& element : collection) {
            if (IsNullElement<T>(element)) throw Engine::ArgumentNullException("element");
        }
        if constexpr (std::ranges::sized_range<const R&>) Heap.reserve(std::ranges::size(collection));
        for (const auto& element : collection) Heap.push_back(element);
        Heapify();
    }

    BinaryPriorityQueue(std::initializer_list<T> collection, Compare comparer)
        : BinaryPriorityQueue(std::vector<T>(collection), std::move(comparer)) {}

    int Count() const final { return static_cast<int>(Heap.size()); }

    void Clear() override {
        Heap.clear();
        IncrementVersion();
    }

    /// Scans the storage for an equal element.
    bool Contains(const T& element) const override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        return FindInStorage(element) != -1;
    }

    T Dequeue() override {
        if (IsExactlyThisClass()) {
            if (Heap.empty()) throw Engine::InvalidOperationException("Queue is empty");
            return DequeueThroughHole();
        }
        if (IsEmpty()) throw Engine::InvalidOperationException("Queue is empty");
        return RemoveAt(0);
    }

    void Enqueue(const T& element) override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        Heap.push_back(element);
        IncrementVersion();
        if (IsExactlyThisClass()) {
            SwimThroughHole(Count() - 1);
        } else {
            Swim(Count() - 1);
        }
    }

    bool IsEmpty() const override { return Count() == 0; }

    T Peek() const override {
        if (IsExactlyThisClass() ? Heap.empty() : IsEmpty()) throw Engine::InvalidOperationException("Queue is empty");
        return Heap[0];
    }

    /// Removes the first equal element in storage order.
    bool Remove(const T& element) override {
        if (IsNullElement(element)) return false;
        const int index = FindInStorage(element);
        if (index == -1) return false;
        if (IsExactlyThisClass()) {
            RemoveAtThroughHole(index);
        } else {
            RemoveAt(index);
        }
        return true;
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
        SwimWith(index, [this](int i, int j) { Swap(i, j); });
    }

    /// Moves the element at `index` down while a child ranks strictly before it; the right child wins a tie.
    void Sink(int index) {
        SinkWith(index, [this](int i, int j) { Swap(i, j); });
    }

    /// `Swim` with the exchange given by the caller; a subclass that knows its own exchange passes it
    /// here to have it inlined.
    template <class Exchange>
    void SwimWith(int index, Exchange&& exchange) {
        while (index > 0) {
            const int parent = (index - 1) / 2;
            if (!Less(index, parent)) return;
            exchange(parent, index);
            index = parent;
        }
    }

    /// `Sink` with the exchange given by the caller; returns where the element came to rest.
    template <class Exchange>
    int SinkWith(int index, Exchange&& exchange) {
        const int count = Count();
        while (true) {
            const int left = 2 * index + 1;
            const int right = left + 1;
            if (left >= count) return index;
            const int child = (right < count && Less(right, left)) ? right : left;
            if (Less(index, child)) return index;
            exchange(child, index);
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
        const bool throughHole = IsExactlyThisClass();
        for (int p = std::max(0, Count() / 2 - 1); p >= 0; --p) {
            if (throughHole) {
                T moved = std::move(Heap[p]);
                SinkThroughHole(p, std::move(moved));
            } else {
                Sink(p);
            }
        }
    }

    /// Refuses a position outside the storage.
    void CheckIndex(int index) const {
        if (index < 0 || index > Count() - 1) [[unlikely]]
            ThrowIndexOutOfRange(index);
    }

    /// Settles the element moved into `index` by a removal: down first, up when it did not move down
    /// (when the element now at `index` equals the one moved there).
    void RestoreAt(int index) {
        RestoreAtWith(index, [this](int i, int j) { Swap(i, j); });
    }

    /// `RestoreAt` with the exchange given by the caller.
    template <class Exchange>
    void RestoreAtWith(int index, Exchange&& exchange) {
        const int rest = SinkWith(index, exchange);
        if (index > 0 && Equal{}(Heap[index], Heap[rest])) SwimWith(index, exchange);
    }

    /// Marks the queue as changed, so that a walk in progress fails at its next step.
    void IncrementVersion() { ++_version; }

    /// The implicit binary tree: the children of p are 2p + 1 and 2p + 2.
    std::vector<T> Heap;
    [[no_unique_address]] Compare Comparer;

private:
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowIndexOutOfRange(int index) {
        throw Engine::ArgumentOutOfRangeException("index", std::to_string(index), "");
    }

    /// True when this object is exactly this class, so that no override of `Swap` or `RemoveAt`
    /// exists. (Distinct type_info objects of one type, across shared objects, only cost speed.)
    bool IsExactlyThisClass() const { return &typeid(*this) == &typeid(BinaryPriorityQueue); }

    /// The first storage position holding an element equal to `element`; -1 when there is none.
    int FindInStorage(const T& element) const {
        const Equal equal{};
        for (int i = 0; i < Count(); ++i) {
            if (equal(Heap[i], element)) return i;
        }
        return -1;
    }

    /// `Swim` moving the displaced parents down into a hole, the element written once at its place.
    /// (The hole loops count in std::ptrdiff_t: int positions would be widened at every step.)
    [[gnu::always_inline]] void SwimThroughHole(int index) {
        T* heap = Heap.data();
        std::ptrdiff_t hole = index;
        T moving = std::move(heap[hole]);
        while (hole > 0) {
            const std::ptrdiff_t parent = (hole - 1) / 2;
            if (Comparer(moving, heap[parent]) > 0) break;
            heap[hole] = std::move(heap[parent]);
            hole = parent;
        }
        heap[hole] = std::move(moving);
    }

    /// Places `moving` in the hole at `index` as `Sink` would: the hole first follows the chosen
    /// children to a leaf, then `moving` climbs back while it ranks at or before the element above,
    /// never above `index`. Returns where `moving` came to rest.
    [[gnu::always_inline]] int SinkThroughHole(int index, T moving) {
        T* heap = Heap.data();
        const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(Heap.size());
        const std::ptrdiff_t top = index;
        std::ptrdiff_t hole = top;
        // While both children exist: the right one unless the left ranks strictly before it.
        while (hole < (count - 1) / 2) {
            std::ptrdiff_t child = 2 * hole + 2;
            if (Comparer(heap[child], heap[child - 1]) > 0) --child;
            heap[hole] = std::move(heap[child]);
            hole = child;
        }
        // A last parent with only a left child.
        if ((count & 1) == 0 && hole == (count - 2) / 2) {
            const std::ptrdiff_t child = 2 * hole + 1;
            heap[hole] = std::move(heap[child]);
            hole = child;
        }
        while (hole > top) {
            const std::ptrdiff_t parent = (hole - 1) / 2;
            if (Comparer(moving, heap[parent]) > 0) break;
            heap[hole] = std::move(heap[parent]);
            hole = parent;
        }
        heap[hole] = std::move(moving);
        return static_cast<int>(hole);
    }

    /// `RemoveAt(0)` of a non-empty queue that is exactly this class.
    [[gnu::always_inline]] T DequeueThroughHole() {
        IncrementVersion();
        T item = std::move(Heap.front());
        if (Heap.size() > 1) {
            T last = std::move(Heap.back());
            Heap.pop_back();
            SinkThroughHole(0, std::move(last));
        } else {
            Heap.pop_back();
        }
        return item;
    }

    /// `RemoveAt` of a queue that is exactly this class.
    T RemoveAtThroughHole(int index) {
        CheckIndex(index);
        IncrementVersion();
        T item = std::move(Heap[index]);
        if (index == Count() - 1) {
            Heap.pop_back();
            return item;
        }
        T last = std::move(Heap.back());
        Heap.pop_back();
        const int rest = SinkThroughHole(index, std::move(last));
        if (index > 0 && Equal{}(Heap[index], Heap[rest])) SwimThroughHole(index);
        return item;
    }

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
