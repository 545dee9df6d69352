#pragma once
// The interfaces of observable dictionaries and the notifications they publish.
#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"

namespace Engine::Rx {

template <class TKey, class TValue>
struct DictionaryAddEvent {
    TKey Key;
    TValue Value;
    bool operator==(const DictionaryAddEvent&) const = default;
};

/// An entry removed, with the value it held.
template <class TKey, class TValue>
struct DictionaryRemoveEvent {
    TKey Key;
    TValue Value;
    bool operator==(const DictionaryRemoveEvent&) const = default;
};

template <class TKey, class TValue>
struct DictionaryReplaceEvent {
    TKey Key;
    TValue OldValue;
    TValue NewValue;
    bool operator==(const DictionaryReplaceEvent&) const = default;
};

/// Reading an observable dictionary and observing its changes.
template <class TKey, class TValue>
class IReadOnlyReactiveDictionary {
public:
    virtual ~IReadOnlyReactiveDictionary() = default;

    virtual int Count() const = 0;
    virtual bool ContainsKey(const TKey& key) const = 0;
    /// Copies the stored value into `value` when the key is present.
    virtual bool TryGetValue(const TKey& key, TValue& value) const = 0;
    /// The stored value; KeyNotFoundException when the key is absent.
    virtual const TValue& operator[](const TKey& key) const = 0;

    virtual Stream<DictionaryAddEvent<TKey, TValue>> ObserveAdd() const = 0;
    /// The new count after each change; with `notifyCurrentCount`, each subscription first receives the count then.
    virtual Stream<int> ObserveCountChanged(bool notifyCurrentCount) const = 0;
    virtual Stream<DictionaryRemoveEvent<TKey, TValue>> ObserveRemove() const = 0;
    virtual Stream<DictionaryReplaceEvent<TKey, TValue>> ObserveReplace() const = 0;
    virtual Stream<Unit> ObserveReset() const = 0;
};

/// Changing an observable dictionary.
template <class TKey, class TValue>
class IReactiveDictionary : public IReadOnlyReactiveDictionary<TKey, TValue> {
public:
    /// Stores `value` under `key`, adding the entry or replacing its value (the indexer write).
    virtual void Set(const TKey& key, TValue value) = 0;
    /// Adds an entry; ArgumentException when the key is present.
    virtual void Add(const TKey& key, TValue value) = 0;
    virtual bool Remove(const TKey& key) = 0;
    virtual void Clear() = 0;
};

} // namespace Engine::Rx
