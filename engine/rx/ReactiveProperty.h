#pragma once
// Observable values: a current value plus a stream of its changes.
//
// Subscribing delivers the current value at once (when there is one), then every change. Setting a value
// equal (operator==) to the current one notifies nobody. Delivery is re-entrant as with Subject.
#include "engine/rx/Subject.h"

#include <optional>

namespace Engine::Rx {

/// The read-only view of an observable value.
template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    /// Whether a value has been set; subscribers receive the current value only when there is one.
    virtual bool HasValue() const = 0;
    /// The current value; InvalidOperationException when there is none.
    virtual const T& Value() const = 0;
};

namespace Detail {

template <class T>
class PropertyCore final : public IObservable<T>, public std::enable_shared_from_this<PropertyCore<T>> {
public:
    std::optional<T> value;
    std::shared_ptr<SubjectCore<T>> changes = std::make_shared<SubjectCore<T>>();
    bool disposed = false;

    void Set(T newValue, bool force) {
        if (!force && value && Equal(*value, newValue)) return;
        value = newValue;
        // Handlers may set again while this one is delivered; each receives its own copy.
        if (!disposed) changes->OnNext(newValue);
    }

    Stream<T> AsObservable() const override { return Stream<T>(this->shared_from_this()); }

protected:
    DisposablePtr SubscribeCore(ObserverPtr<T> observer) const override {
        if (disposed) {
            observer->OnCompleted();
            return Disposable::Empty();
        }
        auto subscription = changes->Subscribe(observer);
        if (value) {
            const T current = *value;
            observer->OnNext(current);
        }
        return subscription;
    }

private:
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::equality_comparable<T>) return a == b;
        else return false;
    }
};

} // namespace Detail

/// An observable value that notifies on change and replays its current value to new subscribers.
template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T>, public IDisposable {
public:
    /// Holds a value-initialised T.
    ReactiveProperty() requires std::default_initializable<T> : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : _core(std::make_shared<Detail::PropertyCore<T>>()) {
        _core->value.emplace(std::move(initial));
    }
    /// Holds no value until the first SetValue.
    explicit ReactiveProperty(std::nullopt_t) : _core(std::make_shared<Detail::PropertyCore<T>>()) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    bool HasValue() const override { return _core->value.has_value(); }
    const T& Value() const override {
        if (!_core->value) throw InvalidOperationException("The reactive property has no value.");
        return *_core->value;
    }
    /// Stores `value` and notifies, unless it equals the current value.
    void SetValue(T value) { _core->Set(std::move(value), false); }
    /// Stores `value` and notifies even when it equals the current value.
    void SetValueAndForceNotify(T value) { _core->Set(std::move(value), true); }

    /// Completes every subscriber; later subscribers complete at once, later values are stored silently.
    void Dispose() override {
        if (_core->disposed) return;
        _core->disposed = true;
        _core->changes->OnCompleted();
    }

    Stream<T> AsObservable() const override { return _core->AsObservable(); }

protected:
    DisposablePtr SubscribeCore(ObserverPtr<T> observer) const override {
        return _core->Subscribe(std::move(observer));
    }

private:
    std::shared_ptr<Detail::PropertyCore<T>> _core;
};

} // namespace Engine::Rx
