#pragma once
// The binary heap plus a map from each element to its storage positions, so that membership
// and removal of a given element cost a hash lookup instead of a scan.
//
// The map is an `ElementPositionTable`: one record per distinct element holding its first position,
// and one record number per heap position, so a move during a sift rewrites a position and hashes
// nothing. As in the base, subclasses see every exchange through `Swap`. A queue that is exactly
// this class, while no element is queued twice, sifts through a hole as the base does (bottom-up
// for a removal's replacement), each move told to the map: with one position per element, the map
// ends as the exchanges would leave it, whatever the order of the moves. With an element queued
// twice the order of changes to its position list matters, and the exchanges themselves run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ranges>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Plugins/PriorityQueues/BinaryPriorityQueue.h"
#include "Plugins/PriorityQueues/ElementPositionTable.h"

namespace PriorityQueues {

template <class T, class Compare = std::function<int(const T&, const T&)>, class Hash = std::hash<T>,
          class Equal = std::equal_to<T>>
class MappedBinaryPriorityQueue : public BinaryPriorityQueue<T, Compare, Equal> {
    using Base = BinaryPriorityQueue<T, Compare, Equal>;

public:
    using typename Base::Comparison;
    /// Element to the storage positions that hold an equal element.
    using PositionMap = std::unordered_map<T, std::vector<int>, Hash, Equal>;

    explicit MappedBinaryPriorityQueue(Compare comparer) : Base(std::move(comparer)) {}

    /// Storage and map reserved for `capacity` elements; both still grow past it.
    MappedBinaryPriorityQueue(int capacity, Compare comparer) : Base(capacity, std::move(comparer)) {
        _map.Reserve(static_cast<std::size_t>(capacity));
    }

    /// The collection's elements in collection order, then heapified; null elements are refused.
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<const R&>, T>
    MappedBinaryPriorityQueue(const R& collection, Compare comparer) : Base(std::move(comparer)) {
        for (const auto& element : collection) {
            if (IsNullElement<T>(element)) throw Engine::ArgumentNullException("element");
        }
        for (const auto& element : collection) {
            MapAdd(element, this->Count());
            this->Heap.push_back(element);
        }
        // Inside this constructor the object is exactly this class, so the exchanges are ours.
        for (int p = std::max(0, this->Count() / 2 - 1); p >= 0; --p) this->SinkWith(p, Exchanger());
    }

    MappedBinaryPriorityQueue(std::initializer_list<T> collection, Compare comparer)
        : MappedBinaryPriorityQueue(std::vector<T>(collection), std::move(comparer)) {}

    void Clear() override {
        Base::Clear();
        _map.Clear();
    }

    /// One hash lookup.
    bool Contains(const T& element) const override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        return _map.Contains(element, this->Heap.data());
    }

    T Dequeue() override {
        if (IsExactlyThisClass()) {
            if (this->Heap.empty()) throw Engine::InvalidOperationException("Queue is empty");
            return DequeueThroughHole();
        }
        return Base::Dequeue();
    }

    void Enqueue(const T& element) override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        MapAdd(element, this->Count());
        this->Heap.push_back(element);
        this->IncrementVersion();
        if (IsExactlyThisClass()) {
            SwimThroughHole(this->Count() - 1);
        } else {
            this->Swim(this->Count() - 1);
        }
    }

    /// Removes the element at the first recorded position of an equal element.
    bool Remove(const T& element) override {
        if (IsNullElement(element)) return false;
        const int index = MapGet(element);
        if (index == -1) return false;
        if (IsExactlyThisClass()) {
            RemoveAtThroughHole(index);
        } else {
            this->RemoveAt(index);
        }
        return true;
    }

protected:
    void Swap(int i, int j) override { Exchange(i, j); }

    T RemoveAt(int index) override {
        return RemoveAtWith(index, [this](int i, int j) { Swap(i, j); });
    }

    /// Read access to the element-to-positions map, as a copy.
    PositionMap Map() const { return _map.template Snapshot<PositionMap>(this->Heap.data()); }

private:
    bool IsExactlyThisClass() const { return &typeid(*this) == &typeid(MappedBinaryPriorityQueue); }

    /// This class's own exchange, called directly.
    auto Exchanger() {
        return [this](int i, int j) { Exchange(i, j); };
    }

    /// Swaps two positions in storage and map; `Swap(i, i)` changes nothing.
    void Exchange(int i, int j) {
        if (i == j) return;
        std::swap(this->Heap[i], this->Heap[j]);
        this->IncrementVersion();
        _map.Exchange(i, j);
    }

    template <class Exchange>
    T RemoveAtWith(int index, Exchange&& exchange) {
        this->CheckIndex(index);
        const int last = this->Count() - 1;
        exchange(index, last);
        T item = std::move(this->Heap.back());
        this->Heap.pop_back();
        this->IncrementVersion();
        MapRemove(last);
        if (index == last) return item;
        this->RestoreAtWith(index, exchange);
        return item;
    }

    /// `RemoveAt` of a queue that is exactly this class. Its map changes are those of the exchange
    /// with the last position and the removal: the item's position leaves its list, and the last
    /// element moves from the last position to `index`.
    T RemoveAtThroughHole(int index) {
        this->CheckIndex(index);
        this->IncrementVersion();
        std::vector<T>& heap = this->Heap;
        const int last = this->Count() - 1;
        T item = std::move(heap[index]);
        if (index == last) {
            heap.pop_back();
            MapRemove(last);
            return item;
        }
        _map.Vacated(index);
        heap[index] = std::move(heap.back());
        heap.pop_back();
        _map.Moved(last, index);
        const int rest = SinkThroughHole(index);
        if (index > 0 && Equal{}(heap[index], heap[rest])) SwimThroughHole(index);
        return item;
    }

    /// `RemoveAtThroughHole(0)` of a non-empty queue. While every element is queued once, the
    /// front's record leaves the table after the sink instead of before: the sink touches no other
    /// record's table slot, so the map ends the same, and the slot's cache line, asked for first,
    /// arrives while the sink runs.
    T DequeueThroughHole() {
        if (!_map.AllSingle()) return RemoveAtThroughHole(0);
        this->IncrementVersion();
        std::vector<T>& heap = this->Heap;
        const std::size_t last = heap.size() - 1;
        const std::uint32_t front = _map.RecordAt(0);
        _map.PrefetchSlot(front);
        T item = std::move(heap.front());
        if (last > 0) {
            // The last element goes straight into the hole the front left.
            const std::uint32_t record = _map.RecordAt(last);
            T moving = std::move(heap.back());
            heap.pop_back();
            PlaceDown(0, std::move(moving), record);
        } else {
            heap.pop_back();
        }
        _map.Release(front);
        return item;
    }

    /// `Swim` through a hole (see the top of the file), each move told to the map as it happens.
    /// Positions are unsigned in the hole loops, so that halving one is a single shift; the hole's
    /// address is carried from one step to the next. (Telling the map in a pass of its own after
    /// the loop was measured slower: the pass's varying length costs a mispredicted branch more.)
    [[gnu::always_inline]] void SwimThroughHole(int index) {
        if (!_map.AllSingle()) {
            this->SwimWith(index, Exchanger());
            return;
        }
        const std::size_t hole = static_cast<std::size_t>(index);
        PlaceUp(hole, std::move(this->Heap[hole]), _map.RecordAt(hole));
    }

    /// While `AllSingle()`: places `moving`, of `record`, taken out of the hole at `hole`, as
    /// `Swim` would.
    [[gnu::always_inline]] void PlaceUp(std::size_t hole, T moving, std::uint32_t record) {
        T* heap = this->Heap.data();
        auto map = _map.Single();
        T* holeAt = heap + hole;
        while (hole > 0) {
            const std::size_t parent = (hole - 1) / 2;
            T* parentAt = heap + parent;
            if (this->Comparer(moving, *parentAt) > 0) break;
            *holeAt = std::move(*parentAt);
            map.Moved(parent, hole);
            hole = parent;
            holeAt = parentAt;
        }
        LeaveLoop(hole);
        heap[hole] = std::move(moving);
        map.Placed(record, hole);
    }

    /// `Sink` through a hole, settled bottom-up as the base's `SinkThroughHole` does (same final
    /// storage); returns where the element came to rest.
    [[gnu::always_inline]] int SinkThroughHole(int index) {
        if (!_map.AllSingle()) return this->SinkWith(index, Exchanger());
        const std::size_t top = static_cast<std::size_t>(index);
        return static_cast<int>(PlaceDown(top, std::move(this->Heap[top]), _map.RecordAt(top)));
    }

    /// While `AllSingle()`: places `moving`, of `record`, in the hole at `top` as `Sink` would;
    /// returns where it came to rest.
    [[gnu::always_inline]] std::size_t PlaceDown(std::size_t top, T moving, std::uint32_t record) {
        T* heap = this->Heap.data();
        auto map = _map.Single();
        const std::size_t count = this->Heap.size();
        std::size_t hole = top;
        T* holeAt = heap + hole;
        while (hole < (count - 1) / 2) {
            std::size_t child = 2 * hole + 2;
            T* childAt = heap + child;
            if (this->Comparer(*childAt, childAt[-1]) > 0) {
                --child;
                --childAt;
            }
            *holeAt = std::move(*childAt);
            map.Moved(child, hole);
            hole = child;
            holeAt = childAt;
        }
        LeaveLoop(hole);
        if ((count & 1) == 0 && hole == (count - 2) / 2) {
            const std::size_t child = 2 * hole + 1;
            heap[hole] = std::move(heap[child]);
            map.Moved(child, hole);
            hole = child;
        }
        while (hole > top) {
            const std::size_t parent = (hole - 1) / 2;
            if (this->Comparer(moving, heap[parent]) > 0) break;
            heap[hole] = std::move(heap[parent]);
            map.Moved(parent, hole);
            hole = parent;
        }
        LeaveLoop(hole);
        heap[hole] = std::move(moving);
        map.Placed(record, hole);
        return hole;
    }

    /// Hides where a loop left `position` from the optimiser, so that the code after the loop
    /// computes its addresses from it once, instead of the loop carrying them through every step.
    [[gnu::always_inline]] static void LeaveLoop(std::size_t& position) {
#if defined(__GNUC__)
        asm("" : "+r"(position));
#endif
    }

    void MapAdd(const T& value, int index) { _map.Add(value, index, this->Heap.data()); }

    /// Drops exactly the vacated position `index` from its element's list, and the key once its list is empty.
    void MapRemove(int index) { _map.RemoveLast(index); }

    int MapGet(const T& value) const { return _map.FirstPosition(value, this->Heap.data()); }

    ElementPositionTable<T, Hash, Equal> _map;
};

} // namespace PriorityQueues
