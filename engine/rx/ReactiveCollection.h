#pragma once
// An observable list: every change is published on its own stream.
#include "engine/rx/Subject.h"
#include "engine/rx/Observable.h"

#include <string>
#include <vector>

namespace Engine::Rx {

template <class T>
struct CollectionAddEvent {
    int Index;
    T Value;
    bool operator==(const CollectionAddEvent&) const = default;
};

template <class T>
struct CollectionRemoveEvent {
    int Index;
    T Value;
    bool operator==(const CollectionRemoveEvent&) const = default;
};

template <class T>
struct CollectionReplaceEvent {
    int Index;
    T OldValue;
    T NewValue;
    bool operator==(const CollectionReplaceEvent&) const = default;
};

// Each change is published after it is made: add or remove, then the new count; replace; Clear publishes
// reset, then count 0 when it held items.
/// A list that publishes its changes.
template <class T>
class ReactiveCollection final : public IDisposable {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) : _items(std::make_shared<std::vector<T>>(std::move(items))) {}
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    int Count() const { return static_cast<int>(_items->size()); }
    const T& operator[](int index) const { return _items->at(CheckIndex(index, false)); }
    auto begin() const { return _items->cbegin(); }
    auto end() const { return _items->cend(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const T& item) const {
        for (int i = 0; i < Count(); ++i)
            if ((*_items)[static_cast<std::size_t>(i)] == item) return i;
        return -1;
    }

    void Add(T item) { Insert(Count(), std::move(item)); }
    void Insert(int index, T item) {
        _items->insert(_items->begin() + CheckIndex(index, true), item);
        _add.OnNext({index, std::move(item)});
        _count.OnNext(Count());
    }
    /// Removes the first item equal to `item`; returns whether there was one.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int index) {
        const auto at = CheckIndex(index, false);
        T removed = std::move((*_items)[at]);
        _items->erase(_items->begin() + at);
        _remove.OnNext({index, std::move(removed)});
        _count.OnNext(Count());
    }
    /// Replaces the item at `index`.
    void SetItem(int index, T item) {
        const auto at = CheckIndex(index, false);
        T old = std::exchange((*_items)[at], item);
        _replace.OnNext({index, std::move(old), std::move(item)});
    }
    void Clear() {
        const bool hadItems = !_items->empty();
        _items->clear();
        _reset.OnNext();
        if (hadItems) _count.OnNext(0);
    }

    Stream<CollectionAddEvent<T>> ObserveAdd() const { return _add.AsObservable(); }
    Stream<CollectionRemoveEvent<T>> ObserveRemove() const { return _remove.AsObservable(); }
    Stream<CollectionReplaceEvent<T>> ObserveReplace() const { return _replace.AsObservable(); }
    Stream<Unit> ObserveReset() const { return _reset.AsObservable(); }
    /// The new count after each change; with `notifyCurrentCount`, each subscription first receives the count then.
    Stream<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        if (!notifyCurrentCount) return _count.AsObservable();
        return Observable::Defer([items = _items, count = _count.AsObservable()] {
            return count.StartWith(static_cast<int>(items->size()));
        });
    }

    /// Completes every stream.
    void Dispose() override {
        _count.OnCompleted();
        _reset.OnCompleted();
        _add.OnCompleted();
        _remove.OnCompleted();
        _replace.OnCompleted();
    }

private:
    std::size_t CheckIndex(int index, bool allowEnd) const {
        if (index < 0 || index > Count() || (!allowEnd && index == Count()))
            throw ArgumentOutOfRangeException("index", std::to_string(index));
        return static_cast<std::size_t>(index);
    }

    std::shared_ptr<std::vector<T>> _items = std::make_shared<std::vector<T>>();
    Subject<CollectionAddEvent<T>> _add;
    Subject<CollectionRemoveEvent<T>> _remove;
    Subject<CollectionReplaceEvent<T>> _replace;
    Subject<Unit> _reset;
    Subject<int> _count;
};

} // namespace Engine::Rx
