#pragma once
// Small bindings between reactive values, async tasks and UI widgets, and a key-ordered reactive dictionary.
//
// RivuletUtils writes every value of a stream into a label or a slider and awaits the next change of an
// observable value. The subscriptions it returns are the caller's to dispose; the label or slider must
// outlive them. Main thread only.
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Errors.h"
#include "engine/rx/IReactiveDictionary.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/SingleAssignmentDisposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Utils {

/// A text label: anything whose text can be set.
template <class L>
concept TextLabel = requires(L& label, const std::string& text) {
    label.SetText(text);
};

/// A slider: anything whose value can be set.
template <class S>
concept ValueSlider = requires(S& slider, float value) {
    slider.SetValue(value);
};

class ObservableDragTriggers;

class RivuletUtils {
public:
    RivuletUtils() = delete;

    /// The object's component of type T, added when absent.
    template <class T>
    static T* GetOrAddComponent(Engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }

    /// The element's drag-event component, added to its object when it has none. A missing element
    /// throws a null-reference error.
    static ObservableDragTriggers& OnDragsEvents(Engine::Component* element);

    /// Each value becomes the label's text.
    template <TextLabel L>
    static Engine::Rx::DisposablePtr SubscribeToText(const Engine::Rx::IObservable<std::string>& source, L& label) {
        return source.Subscribe([&label](const std::string& text) { label.SetText(text); });
    }

    /// Each value's decimal text becomes the label's text.
    template <TextLabel L>
    static Engine::Rx::DisposablePtr SubscribeToText(const Engine::Rx::IObservable<int>& source, L& label) {
        return source.Subscribe([&label](int value) { label.SetText(std::to_string(value)); });
    }

    /// Each value's default text (its ToString(), or its fmt "{}" text) becomes the label's text.
    template <class T, TextLabel L>
    static Engine::Rx::DisposablePtr SubscribeToText(const Engine::Rx::IObservable<T>& source, L& label) {
        return source.Subscribe([&label](const T& value) { label.SetText(DefaultText(value)); });
    }

    /// `selector(value)` becomes the label's text.
    template <class T, TextLabel L, class F>
    requires std::convertible_to<std::invoke_result_t<F&, const T&>, std::string>
    static Engine::Rx::DisposablePtr SubscribeToText(const Engine::Rx::IObservable<T>& source, L& label, F selector) {
        return source.Subscribe([&label, selector = std::move(selector)](const T& value) mutable {
            label.SetText(std::string(selector(value)));
        });
    }

    /// Each value becomes the slider's value.
    template <ValueSlider S>
    static Engine::Rx::DisposablePtr SubscribeToSlider(const Engine::Rx::IObservable<int>& source, S& slider) {
        return source.Subscribe([&slider](int value) { slider.SetValue(static_cast<float>(value)); });
    }

    template <ValueSlider S>
    static Engine::Rx::DisposablePtr SubscribeToSlider(const Engine::Rx::IObservable<float>& source, S& slider) {
        return source.Subscribe([&slider](float value) { slider.SetValue(value); });
    }

    // The stream's error fails the task, its completion cancels it, and so does canceling `token`, which also
    // ends the subscription. Whatever comes first wins; the wait leaves no registration on `token`.
    /// Completes with the next value `source` takes (its current value, when it has one, does not count).
    template <class T>
    static Engine::Async::Task<T>
    WaitUntilValueChangedAsyncFendro(const Engine::Rx::IReadOnlyReactiveProperty<T>& source,
                                     Engine::CancellationToken token);

private:
    // What the shared cancellation callback needs of a wait, whatever its value type.
    struct PendingWait {
        virtual ~PendingWait() = default;
        virtual void CancelTask() = 0;
        Engine::Rx::SingleAssignmentDisposable Subscription;
        Engine::CancellationRegistration Registration;
    };

    template <class T>
    struct ValueWait final : PendingWait {
        Engine::Async::TaskCompletionSource<T> Source;
        bool SkipNext = false;
        void CancelTask() override { Source.TrySetCanceled(); }
    };

    /// The cancellation callback shared by every wait: ends the wait's subscription and cancels its task.
    static void CancelWait(PendingWait& wait);

    template <class T>
    static std::string DefaultText(const T& value) {
        if constexpr (std::convertible_to<const T&, std::string>) return std::string(value);
        else if constexpr (requires { value.ToString(); }) return std::string(value.ToString());
        else return fmt::format("{}", value);
    }
};

template <class T>
Engine::Async::Task<T>
RivuletUtils::WaitUntilValueChangedAsyncFendro(const Engine::Rx::IReadOnlyReactiveProperty<T>& source,
                                               Engine::CancellationToken token) {
    auto wait = std::make_shared<ValueWait<T>>();
    wait->SkipNext = source.HasValue();
    // Every outcome also drops the token registration, so waits on a long-lived token leave nothing behind.
    wait->Subscription.SetDisposable(source.Subscribe(
        [wait](const T& value) {
            if (std::exchange(wait->SkipNext, false)) return;
            wait->Subscription.Dispose();
            wait->Registration.Dispose();
            wait->Source.TrySetResult(value);
        },
        [wait](std::exception_ptr error) {
            wait->Registration.Dispose();
            wait->Source.TrySetException(std::move(error));
        },
        [wait] {
            wait->Registration.Dispose();
            wait->Source.TrySetCanceled();
        }));
    auto task = wait->Source.GetTask();
    if (!task.IsCompleted()) wait->Registration = token.Register([wait] { CancelWait(*wait); });
    return task;
}

// Notifications are published inside the changing call after the entries changed, and only once the matching
// Observe... has been called (earlier changes are never delivered): adding a key publishes add, then count;
// replacing a value publishes replace; removing publishes remove, then count; Clear publishes reset, then
// count 0 when there were entries. After Dispose every Observe... returns a stream that completes at once and
// changes publish nothing.
/// A dictionary kept in key order that publishes every change on lazily created subjects.
template <class TKey, class TValue, class TCompare = std::less<TKey>>
class ReactiveSortedDictionary : public Engine::Rx::IReactiveDictionary<TKey, TValue>, public Engine::Rx::IDisposable {
public:
    using InnerDictionary = std::map<TKey, TValue, TCompare>;
    using Entry = std::pair<const TKey, TValue>;
    using AddEvent = Engine::Rx::DictionaryAddEvent<TKey, TValue>;
    using RemoveEvent = Engine::Rx::DictionaryRemoveEvent<TKey, TValue>;
    using ReplaceEvent = Engine::Rx::DictionaryReplaceEvent<TKey, TValue>;

    /// Empty, in the key type's default order.
    ReactiveSortedDictionary() : _inner(std::make_shared<InnerDictionary>()) {}
    /// Empty, ordered by `comparer`.
    explicit ReactiveSortedDictionary(TCompare comparer)
        : _inner(std::make_shared<InnerDictionary>(std::move(comparer))) {}
    /// Wraps `innerDictionary` itself (not a copy); changes made to it directly publish nothing.
    explicit ReactiveSortedDictionary(std::shared_ptr<InnerDictionary> innerDictionary)
        : _inner(std::move(innerDictionary)) {
        if (!_inner) throw Engine::ArgumentNullException("innerDictionary");
    }
    ReactiveSortedDictionary(const ReactiveSortedDictionary&) = delete;
    ReactiveSortedDictionary& operator=(const ReactiveSortedDictionary&) = delete;

    const TValue& operator[](const TKey& key) const override {
        auto it = _inner->find(key);
        if (it == _inner->end()) throw Engine::KeyNotFoundException("The given key was not present in the dictionary.");
        return it->second;
    }

    /// The indexer write: replaces the value of a present key, adds an absent one.
    void Set(const TKey& key, TValue value) override {
        auto it = _inner->find(key);
        if (it != _inner->end()) {
            TValue oldValue = std::exchange(it->second, value);
            if (_dictionaryReplace)
                _dictionaryReplace->OnNext(ReplaceEvent{key, std::move(oldValue), std::move(value)});
            return;
        }
        _inner->emplace(key, value);
        if (dictionaryAdd) dictionaryAdd->OnNext(AddEvent{key, std::move(value)});
        if (countChanged) countChanged->OnNext(Count());
    }

    /// Adds an entry; ArgumentException, before anything is published, when the key is present.
    void Add(const TKey& key, TValue value) override {
        if (!_inner->emplace(key, value).second)
            throw Engine::ArgumentException("An item with the same key has already been added.", "key");
        if (dictionaryAdd) dictionaryAdd->OnNext(AddEvent{key, std::move(value)});
        if (countChanged) countChanged->OnNext(Count());
    }

    bool Remove(const TKey& key) override {
        auto it = _inner->find(key);
        if (it == _inner->end()) return false;
        TValue oldValue = std::move(it->second);
        _inner->erase(it);
        if (_dictionaryRemove) _dictionaryRemove->OnNext(RemoveEvent{key, std::move(oldValue)});
        if (countChanged) countChanged->OnNext(Count());
        return true;
    }

    void Clear() override {
        const bool hadEntries = !_inner->empty();
        _inner->clear();
        if (collectionReset) collectionReset->OnNext();
        if (hadEntries && countChanged) countChanged->OnNext(0);
    }

    /// The pair form of Add.
    void Add(const Entry& item) { Add(item.first, item.second); }
    /// Removes the key (publishing) only when it holds the pair's value; otherwise changes nothing.
    bool Remove(const Entry& item) {
        auto it = _inner->find(item.first);
        if (it == _inner->end() || !(it->second == item.second)) return false;
        return Remove(item.first);
    }
    bool Contains(const Entry& item) const {
        auto it = _inner->find(item.first);
        return it != _inner->end() && it->second == item.second;
    }
    bool IsReadOnly() const { return false; }

    int Count() const override { return static_cast<int>(_inner->size()); }
    bool ContainsKey(const TKey& key) const override { return _inner->contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const override {
        auto it = _inner->find(key);
        if (it == _inner->end()) return false;
        value = it->second;
        return true;
    }
    /// The keys in ascending order of the comparer.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(_inner->size());
        for (const auto& [key, value] : *_inner) keys.push_back(key);
        return keys;
    }
    /// The values in the order of their keys.
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(_inner->size());
        for (const auto& [key, value] : *_inner) values.push_back(value);
        return values;
    }
    auto begin() const { return _inner->cbegin(); }
    auto end() const { return _inner->cend(); }

    Engine::Rx::Stream<AddEvent> ObserveAdd() const override { return Observe(dictionaryAdd); }
    /// With `notifyCurrentCount`, each subscription first receives the count at that moment.
    Engine::Rx::Stream<int> ObserveCountChanged(bool notifyCurrentCount = false) const override {
        if (isDisposed) return Engine::Rx::Observable::Empty<int>();
        auto counts = Observe(countChanged);
        if (!notifyCurrentCount) return counts;
        return Engine::Rx::Observable::Defer(
            [inner = _inner, counts] { return counts.StartWith(static_cast<int>(inner->size())); });
    }
    Engine::Rx::Stream<RemoveEvent> ObserveRemove() const override { return Observe(_dictionaryRemove); }
    Engine::Rx::Stream<ReplaceEvent> ObserveReplace() const override { return Observe(_dictionaryReplace); }
    Engine::Rx::Stream<Engine::Rx::Unit> ObserveReset() const override { return Observe(collectionReset); }

    /// Completes and drops the existing subjects (count, reset, add, remove, replace); a second call does nothing.
    void Dispose() override { Dispose(true); }

protected:
    // A completion handler that throws leaves at once: its subject is still dropped, later ones and the
    // disposed flags stay as they were.
    /// Completes and drops the subjects when `disposing`; runs once.
    virtual void Dispose(bool disposing) {
        if (disposedValue) return;
        if (disposing) {
            CompleteAndDrop(countChanged);
            CompleteAndDrop(collectionReset);
            CompleteAndDrop(dictionaryAdd);
            CompleteAndDrop(_dictionaryRemove);
            CompleteAndDrop(_dictionaryReplace);
        }
        disposedValue = true;
        isDisposed = true;
    }

private:
    template <class E>
    using SubjectSlot = std::unique_ptr<Engine::Rx::Subject<E>>;

    template <class E>
    Engine::Rx::Stream<E> Observe(SubjectSlot<E>& subject) const {
        if (isDisposed) return Engine::Rx::Observable::Empty<E>();
        if (!subject) subject = std::make_unique<Engine::Rx::Subject<E>>();
        return subject->AsObservable();
    }

    template <class E>
    static void CompleteAndDrop(SubjectSlot<E>& subject) {
        if (!subject) return;
        try {
            subject->OnCompleted();
        } catch (...) {
            subject->Dispose();
            subject.reset();
            throw;
        }
        subject->Dispose();
        subject.reset();
    }

    bool isDisposed = false;
    std::shared_ptr<InnerDictionary> _inner;
    bool disposedValue = false;
    // Created by the first call of their observe operation, which is const for readers.
    mutable SubjectSlot<int> countChanged;
    mutable SubjectSlot<Engine::Rx::Unit> collectionReset;
    mutable SubjectSlot<AddEvent> dictionaryAdd;
    mutable SubjectSlot<RemoveEvent> _dictionaryRemove;
    mutable SubjectSlot<ReplaceEvent> _dictionaryReplace;
};

} // namespace Utils
