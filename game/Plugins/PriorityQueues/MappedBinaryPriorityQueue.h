#pragma once
// The binary heap plus a map from each element to its storage positions, so that membership
// and removal of a given element cost a hash lookup instead of a scan.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ranges>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Plugins/PriorityQueues/BinaryPriorityQueue.h"

namespace PriorityQueues {

template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
class MappedBinaryPriorityQueue : public BinaryPriorityQueue<T, Equal> {
    using Base = BinaryPriorityQueue<T, Equal>;

public:
    using typename Base::Comparison;
    /// Element to the storage positions that hold an equal element.
    using PositionMap = std::unordered_map<T, std::vector<int>, Hash, Equal>;

    explicit MappedBinaryPriorityQueue(Comparison comparer) : Base(std::move(comparer)) {}

    /// Storage and map reserved for `capacity` elements; both still grow past it.
    MappedBinaryPriorityQueue(int capacity, Comparison comparer) : Base(capacity, std::move(comparer)) {
        _map.reserve(static_cast<std::size_t>(capacity));
    }

    /// The collection's elements in collection order, then heapified; null elements are refused.
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<const R&>, T>
    MappedBinaryPriorityQueue(const R& collection, Comparison comparer) : Base(std::move(comparer)) {
        for (const auto& element : collection) {
            if (IsNullElement<T>(element)) throw Engine::ArgumentNullException("element");
        }
        for (const auto& element : collection) {
            MapAdd(element, this->Count());
            this->Heap.push_back(element);
        }
        this->Heapify();
    }

    MappedBinaryPriorityQueue(std::initializer_list<T> collection, Comparison comparer)
        : MappedBinaryPriorityQueue(std::vector<T>(collection), std::move(comparer)) {}

    void Clear() override {
        Base::Clear();
        _map.clear();
    }

    /// One hash lookup.
    bool Contains(const T& element) const override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        return _map.contains(element);
    }

    void Enqueue(const T& element) override {
        if (IsNullElement(element)) throw Engine::ArgumentNullException("element");
        MapAdd(element, this->Count());
        Base::Enqueue(element);
    }

    /// Removes the element at the first recorded position of an equal element.
    bool Remove(const T& element) override {
        if (IsNullElement(element)) return false;
        const int index = MapGet(element);
        if (index == -1) return false;
        this->RemoveAt(index);
        return true;
    }

protected:
    void Swap(int i, int j) override {
        if (i == j) return;
        Base::Swap(i, j);
        MapSwap(this->Heap[j], this->Heap[i], i, j);
    }

    T RemoveAt(int index) override {
        this->CheckIndex(index);
        const int last = this->Count() - 1;
        Swap(index, last);
        T item = std::move(this->Heap.back());
        this->Heap.pop_back();
        this->IncrementVersion();
        MapRemove(item, last);
        if (index == last) return item;
        this->RestoreAt(index);
        return item;
    }

    /// Read access to the element-to-positions map.
    const PositionMap& Map() const { return _map; }

private:
    void MapAdd(const T& value, int index) { _map[value].push_back(index); }

    /// Drops exactly the vacated position `index` from value's list, and the key once its list is empty.
    void MapRemove(const T& value, int index) {
        const auto found = _map.find(value);
        RemoveOne(found->second, index);
        if (found->second.empty()) _map.erase(found);
    }

    int MapGet(const T& value) const {
        const auto found = _map.find(value);
        return found == _map.end() ? -1 : found->second.front();
    }

    /// `a` moved from position i to j and `b` from j to i; holds for equal a and b as well.
    void MapSwap(const T& a, const T& b, int i, int j) {
        std::vector<int>& aPositions = _map.find(a)->second;
        std::vector<int>& bPositions = _map.find(b)->second;
        RemoveOne(aPositions, i);
        RemoveOne(bPositions, j);
        aPositions.push_back(j);
        bPositions.push_back(i);
    }

    static void RemoveOne(std::vector<int>& positions, int index) {
        positions.erase(std::find(positions.begin(), positions.end(), index));
    }

    PositionMap _map;
};

} // namespace PriorityQueues
