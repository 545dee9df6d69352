#pragma once
// Subjects: streams that code publishes to by hand.
//
// Delivery works on a snapshot of the observers taken when a notification starts, so it is re-entrant:
// a value published from inside a handler is delivered at once (nested), an observer subscribed during a
// delivery receives later notifications only, and an observer disposed during a delivery receives nothing
// more, not even the rest of that delivery.
#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"

#include <algorithm>
#include <vector>

namespace Engine::Rx {

namespace Detail {

/// The shared state of a subject; subscriptions and handles keep it alive.
template <class T>
class SubjectCore final : public IObservable<T>,
                          public IObserver<T>,
                          public std::enable_shared_from_this<SubjectCore<T>> {
public:
    void OnNext(const T& value) override {
        if (_stopped) return;
        const auto snapshot = _entries;
        for (const auto& entry : snapshot)
            if (entry->active) entry->observer->OnNext(value);
    }

    void OnError(std::exception_ptr error) override {
        if (_stopped) return;
        _stopped = true;
        _error = error;
        for (const auto& entry : TakeEntries())
            if (std::exchange(entry->active, false)) entry->observer->OnError(error);
    }

    void OnCompleted() override {
        if (_stopped) return;
        _stopped = true;
        for (const auto& entry : TakeEntries())
            if (std::exchange(entry->active, false)) entry->observer->OnCompleted();
    }

    /// Drops every observer without notifying; later subscribers complete at once.
    void Dispose() {
        _stopped = true;
        _disposed = true;
        for (const auto& entry : TakeEntries()) entry->active = false;
    }

    bool HasObservers() const { return !_entries.empty(); }
    bool IsStopped() const { return _stopped; }
    Stream<T> AsObservable() const override { return Stream<T>(this->shared_from_this()); }

protected:
    DisposablePtr SubscribeCore(ObserverPtr<T> observer) const override {
        if (_stopped) {
            if (_error && !_disposed) observer->OnError(_error);
            else observer->OnCompleted();
            return Disposable::Empty();
        }
        auto entry = std::make_shared<Entry>(Entry{std::move(observer), true});
        _entries.push_back(entry);
        std::weak_ptr<const SubjectCore> weakCore = this->shared_from_this();
        std::weak_ptr<Entry> weakEntry = entry;
        return Disposable::Create([weakCore, weakEntry] {
            auto live = weakEntry.lock();
            if (!live) return;
            live->active = false;
            if (auto core = weakCore.lock()) core->Unsubscribe(live.get());
        });
    }

private:
    struct Entry {
        ObserverPtr<T> observer;
        bool active;
    };

    std::vector<std::shared_ptr<Entry>> TakeEntries() const {
        auto entries = std::move(_entries);
        _entries.clear();
        return entries;
    }

    void Unsubscribe(const Entry* entry) const {
        std::erase_if(_entries, [entry](const auto& e) { return e.get() == entry; });
    }

    // Subscribing is const for callers (it does not change what the subject publishes).
    mutable std::vector<std::shared_ptr<Entry>> _entries;
    bool _stopped = false;
    bool _disposed = false;
    std::exception_ptr _error;
};

} // namespace Detail

/// A stream published by hand. Not copyable: hand out AsObservable() or a reference.
template <class T>
class Subject final : public IObservable<T>, public IObserver<T>, public IDisposable {
public:
    Subject() : _core(std::make_shared<Detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) override { _core->OnNext(value); }
    /// Publishes the Unit value.
    void OnNext() requires std::same_as<T, Unit> { _core->OnNext(Unit{}); }
    /// Ends the stream with `error`; later subscribers receive it at once.
    void OnError(std::exception_ptr error) override { _core->OnError(std::move(error)); }
    /// Ends the stream; later subscribers complete at once.
    void OnCompleted() override { _core->OnCompleted(); }
    /// Drops every observer without notifying them; later publishing does nothing.
    void Dispose() override { _core->Dispose(); }

    bool HasObservers() const { return _core->HasObservers(); }
    /// This subject as an observer, to subscribe it to another stream.
    ObserverPtr<T> AsObserver() const { return _core; }
    Stream<T> AsObservable() const override { return _core->AsObservable(); }

protected:
    DisposablePtr SubscribeCore(ObserverPtr<T> observer) const override {
        return _core->Subscribe(std::move(observer));
    }

private:
    std::shared_ptr<Detail::SubjectCore<T>> _core;
};

} // namespace Engine::Rx
