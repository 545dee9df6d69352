/*
 * Builds reactive chains as nested subscribe functions. Operators capture a Stream handle on their
 * source through AsObservable and return a new Stream, so nothing reaches the source until someone
 * subscribes. A subscription then travels up the chain, with Subscribe handing the observer to
 * SubscribeCore, and values travel down through the RelayObservers that operators insert. Counters
 * and flags live in shared pointers made inside the subscribe function, so each subscription
 * starts afresh.
 */
#pragma once
// Observers, observables and the operators the game chains on them.
//
// An observer receives OnNext values, then at most one of OnError or OnCompleted. Subscribing returns
// a disposable that ends the subscription; dropping it does not. Everything runs on the main thread.
//
// Exception boundary: a subscription made with lambdas calls each of its handlers inside an exception
// boundary that logs (Log::Exception) and continues, so a throwing handler neither stops delivery to
// other observers nor ends its own subscription. Without an onError handler, an error is logged.
// The functions given to operators (Where's predicate, Select's selector) run in the same boundary:
// a throw is logged and that value is dropped. An IObserver implemented by hand must not throw.
#include "engine/async/ExceptionBoundary.h"
#include "engine/core/Errors.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/IDisposable.h"
#include "engine/rx/SingleAssignmentDisposable.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine::Rx {

/// Receives a stream's notifications.
template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

template <class T>
class Stream;

/// A value handler: takes the value, or nothing.
template <class F, class T>
concept OnNextHandler = std::invocable<F&, const T&> || std::invocable<F&>;
template <class F>
concept OnErrorHandler = std::invocable<F&, std::exception_ptr>;
// A callable that accepts both no argument and an exception_ptr, such as a lambda taking
// (auto&&...), counts as an error handler. Without the exclusion both two-handler Subscribe
// overloads would accept it and the call would be ambiguous.
template <class F>
concept OnCompletedHandler = std::invocable<F&> && !OnErrorHandler<F>;

/// A source of notifications, with the operators game code chains on it.
template <class T>
class IObservable {
public:
    using ValueType = T;
    virtual ~IObservable() = default;

    /// Subscribes a hand-written observer.
    DisposablePtr Subscribe(ObserverPtr<T> observer) const {
        // The one null check for hand-written and lambda observers alike, so SubscribeCore
        // implementations can rely on a non-null observer.
        if (!observer) throw ArgumentNullException("observer");
        return SubscribeCore(std::move(observer));
    }
    template <OnNextHandler<T> N>
    DisposablePtr Subscribe(N onNext) const;
    template <OnNextHandler<T> N, OnErrorHandler E>
    DisposablePtr Subscribe(N onNext, E onError) const;
    template <OnNextHandler<T> N, OnCompletedHandler C>
    DisposablePtr Subscribe(N onNext, C onCompleted) const;
    template <OnNextHandler<T> N, OnErrorHandler E, OnCompletedHandler C>
    DisposablePtr Subscribe(N onNext, E onError, C onCompleted) const;

    /// A shareable handle on this source that keeps its state alive.
    virtual Stream<T> AsObservable() const = 0;

    /// The values for which `predicate` holds.
    Stream<T> Where(std::function<bool(const T&)> predicate) const;
    /// Each value mapped through `selector`.
    template <class F>
    Stream<std::decay_t<std::invoke_result_t<F&, const T&>>> Select(F selector) const;
    /// All but the first `count` values.
    Stream<T> Skip(int count) const;
    /// The first `count` values, then completion (the source subscription ends then).
    Stream<T> Take(int count) const;
    /// The first value, then completion; an error when the source completes without a value.
    Stream<T> First() const;
    /// Values unequal to the one before them.
    Stream<T> DistinctUntilChanged() const requires std::equality_comparable<T>;
    /// The values of both sources; completes when both have, fails when either does.
    Stream<T> Merge(const IObservable<T>& other) const;
    /// `value` at each subscription, then the source's values.
    Stream<T> StartWith(T value) const;

protected:
    virtual DisposablePtr SubscribeCore(ObserverPtr<T> observer) const = 0;
};

/// A copyable handle on any observable, as operators and factories return it; a default one never notifies.
template <class T>
class Stream final : public IObservable<T> {
public:
    Stream();
    explicit Stream(std::shared_ptr<const IObservable<T>> source) : _source(std::move(source)) {
        if (!_source) throw ArgumentNullException("source");
    }
    Stream<T> AsObservable() const override { return *this; }

protected:
    DisposablePtr SubscribeCore(ObserverPtr<T> observer) const override {
        // Uses the public Subscribe because C++ bars calling a protected member on another object
        // through a base-class pointer.
        return _source->Subscribe(std::move(observer));
    }

private:
    std::shared_ptr<const IObservable<T>> _source;
};

namespace Detail {

/// An observable defined by its subscribe function.
template <class T>
class FunctionObservable final : public IObservable<T>, public std::enable_shared_from_this<FunctionObservable<T>> {
public:
    using SubscribeFunction = std::function<DisposablePtr(ObserverPtr<T>)>;
    explicit FunctionObservable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}
    // shared_from_this needs the object to be owned by a shared_ptr already, as MakeStream
    // arranges; otherwise it throws std::bad_weak_ptr.
    Stream<T> AsObservable() const override { return Stream<T>(this->shared_from_this()); }

protected:
    DisposablePtr SubscribeCore(ObserverPtr<T> observer) const override {
        // Runs the function anew for each subscriber, which is what gives operators fresh state. A
        // null result becomes the empty disposable, so callers can call Dispose without checking.
        auto subscription = _subscribe(std::move(observer));
        return subscription ? subscription : Disposable::Empty();
    }

private:
    SubscribeFunction _subscribe;
};

template <class T>
Stream<T> MakeStream(std::function<DisposablePtr(ObserverPtr<T>)> subscribe) {
    return Stream<T>(std::make_shared<FunctionObservable<T>>(std::move(subscribe)));
}

// Completes inside Subscribe itself, before the caller has its handle.
template <class T>
Stream<T> EmptyStream() {
    return MakeStream<T>([](ObserverPtr<T> observer) {
        observer->OnCompleted();
        return Disposable::Empty();
    });
}

// The observer behind lambda subscriptions: each handler call inside the exception boundary; stops after
// the first error or completion.
template <class T>
class LambdaObserver final : public IObserver<T> {
public:
    LambdaObserver(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                   std::function<void()> onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (_stopped) return;
        Async::Guard([&] { _onNext(value); }, "reactive handler");
    }
    void OnError(std::exception_ptr error) override {
        if (_stopped) return;
        // Set before the handler runs, so a notification that the handler itself triggers is
        // ignored and at most one terminal handler is called.
        _stopped = true;
        if (_onError) Async::Guard([&] { _onError(error); }, "reactive error handler");
        else Async::LogException(error, "reactive stream");
    }
    void OnCompleted() override {
        if (_stopped) return;
        _stopped = true;
        if (_onCompleted) Async::Guard([&] { _onCompleted(); }, "reactive completion handler");
    }

private:
    std::function<void(const T&)> _onNext;
    std::function<void(std::exception_ptr)> _onError;
    std::function<void()> _onCompleted;
    bool _stopped = false;
};

/// Operator plumbing: handles values itself, passes errors and completion to `down`.
template <class T>
class RelayObserver final : public IObserver<T> {
public:
    // There is no guard and no stopped flag here: the three functions are called as they are, so
    // they must be non-empty, and operators that can end early track that themselves.
    RelayObserver(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                  std::function<void()> onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}
    void OnNext(const T& value) override { _onNext(value); }
    void OnError(std::exception_ptr error) override { _onError(std::move(error)); }
    void OnCompleted() override { _onCompleted(); }

private:
    std::function<void(const T&)> _onNext;
    std::function<void(std::exception_ptr)> _onError;
    std::function<void()> _onCompleted;
};

// R is the type the downstream observer takes and is deduced from `down`; T is the source's and
// must be spelled out. The two can differ in Select. Only values are intercepted, so onNext has to
// call down->OnNext itself for them to continue.
template <class T, class R>
ObserverPtr<T> Relay(ObserverPtr<R> down, std::function<void(const T&)> onNext) {
    return std::make_shared<RelayObserver<T>>(
        std::move(onNext), [down](std::exception_ptr error) { down->OnError(std::move(error)); },
        [down] { down->OnCompleted(); });
}

// The form taking the value wins when a handler can be called both ways. The wrappers are mutable
// so that a handler may change its own captures, and std::function requires the handler to be
// copyable.
template <class T, class N>
std::function<void(const T&)> ValueHandler(N onNext) {
    if constexpr (std::invocable<N&, const T&>)
        return [onNext = std::move(onNext)](const T& value) mutable { onNext(value); };
    else return [onNext = std::move(onNext)](const T&) mutable { onNext(); };
}

} // namespace Detail

// Defined down here because it needs MakeStream. Its source ignores the observer, so a default
// Stream has a valid _source to subscribe to but delivers nothing, not even completion.
template <class T>
Stream<T>::Stream() : Stream(Detail::MakeStream<T>([](ObserverPtr<T>) { return Disposable::Empty(); })) {}

template <class T>
template <OnNextHandler<T> N>
DisposablePtr IObservable<T>::Subscribe(N onNext) const {
    // A shared_ptr cannot be invoked, so the OnNextHandler constraint rules this template out for
    // the inner call, and overload resolution picks the ObserverPtr version instead of recursing.
    return Subscribe(
        std::make_shared<Detail::LambdaObserver<T>>(Detail::ValueHandler<T>(std::move(onNext)), nullptr, nullptr));
}

template <class T>
template <OnNextHandler<T> N, OnErrorHandler E>
DisposablePtr IObservable<T>::Subscribe(N onNext, E onError) const {
    return Subscribe(std::make_shared<Detail::LambdaObserver<T>>(Detail::ValueHandler<T>(std::move(onNext)),
                                                                 std::move(onError), nullptr));
}

template <class T>
template <OnNextHandler<T> N, OnCompletedHandler C>
DisposablePtr IObservable<T>::Subscribe(N onNext, C onCompleted) const {
    return Subscribe(std::make_shared<Detail::LambdaObserver<T>>(Detail::ValueHandler<T>(std::move(onNext)), nullptr,
                                                                 std::move(onCompleted)));
}

template <class T>
template <OnNextHandler<T> N, OnErrorHandler E, OnCompletedHandler C>
DisposablePtr IObservable<T>::Subscribe(N onNext, E onError, C onCompleted) const {
    return Subscribe(std::make_shared<Detail::LambdaObserver<T>>(Detail::ValueHandler<T>(std::move(onNext)),
                                                                 std::move(onError), std::move(onCompleted)));
}

template <class T>
Stream<T> IObservable<T>::Where(std::function<bool(const T&)> predicate) const {
    if (!predicate) throw ArgumentNullException("predicate");
    auto source = AsObservable();
    // Captures a handle rather than `this`, since the subscription may come after the object that
    // Where was called on is gone.
    return Detail::MakeStream<T>([source, predicate](ObserverPtr<T> down) {
        return source.Subscribe(
            Detail::Relay<T>(down, std::function<void(const T&)>([down, predicate](const T& value) {
                                 // Stays false if the predicate throws; the value passes only when
                                 // the guarded call succeeds and yields true. With the predicate
                                 // value > 2, the input 1, 3, 2, 4 gives 3, 4.
                                 bool pass = false;
                                 if (Async::Guard([&] { pass = predicate(value); }, "Where predicate") && pass)
                                     down->OnNext(value);
                             })));
    });
}

template <class T>
template <class F>
Stream<std::decay_t<std::invoke_result_t<F&, const T&>>> IObservable<T>::Select(F selector) const {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    auto source = AsObservable();
    // One selector object serves every subscription, so state it mutates carries over from one to
    // the next. The shared_ptr also keeps the closure copyable, which std::function demands, even
    // when the selector is move-only.
    auto shared = std::make_shared<F>(std::move(selector));
    return Detail::MakeStream<R>([source, shared](ObserverPtr<R> down) {
        return source.Subscribe(
            Detail::Relay<T>(down, std::function<void(const T&)>([down, shared](const T& value) {
                                 std::optional<R> mapped;
                                 if (Async::Guard([&] { mapped.emplace((*shared)(value)); }, "Select selector"))
                                     down->OnNext(*mapped);
                             })));
    });
}

template <class T>
Stream<T> IObservable<T>::Skip(int count) const {
    auto source = AsObservable();
    return Detail::MakeStream<T>([source, count](ObserverPtr<T> down) {
        // Made per subscription, so each subscriber skips its own values. With count 2, A and B
        // take it from 2 to 1 to 0 and C is the first delivered; a zero or negative count skips
        // nothing.
        auto remaining = std::make_shared<int>(count);
        return source.Subscribe(Detail::Relay<T>(down, std::function<void(const T&)>([down, remaining](const T& value) {
                                                     if (*remaining > 0) {
                                                         --*remaining;
                                                         return;
                                                     }
                                                     down->OnNext(value);
                                                 })));
    });
}

template <class T>
Stream<T> IObservable<T>::Take(int count) const {
    // Completes without ever subscribing to the source. It also ensures that the counter below
    // starts positive, since zero there means finished.
    if (count <= 0) return Detail::EmptyStream<T>();
    auto source = AsObservable();
    return Detail::MakeStream<T>([source, count](ObserverPtr<T> down) -> DisposablePtr {
        // Exists before the subscription does, because a source may emit inside Subscribe, as
        // StartWith does, and the relay then needs something to dispose before the source's own
        // handle is returned.
        auto upstream = std::make_shared<SingleAssignmentDisposable>();
        auto remaining = std::make_shared<int>(count);
        auto relay = std::make_shared<Detail::RelayObserver<T>>(
            [down, upstream, remaining](const T& value) {
                if (*remaining <= 0) return;
                --*remaining;
                down->OnNext(value);
                // With count 2, the first value leaves 1 and is just passed on; the second leaves
                // 0, so completion and the end of the source subscription follow it.
                if (*remaining == 0) {
                    down->OnCompleted();
                    upstream->Dispose();
                }
            },
            [down, remaining](std::exception_ptr error) {
                if (*remaining <= 0) return;
                *remaining = 0;
                down->OnError(std::move(error));
            },
            [down, remaining] {
                if (*remaining <= 0) return;
                *remaining = 0;
                down->OnCompleted();
            });
        upstream->SetDisposable(source.Subscribe(relay));
        return upstream;
    });
}

template <class T>
Stream<T> IObservable<T>::First() const {
    auto source = AsObservable();
    return Detail::MakeStream<T>([source](ObserverPtr<T> down) -> DisposablePtr {
        auto upstream = std::make_shared<SingleAssignmentDisposable>();
        auto done = std::make_shared<bool>(false);
        auto relay = std::make_shared<Detail::RelayObserver<T>>(
            [down, upstream, done](const T& value) {
                // The flag is raised before delivery, so a value the source emits while downstream
                // handles this one is ignored.
                if (*done) return;
                *done = true;
                down->OnNext(value);
                down->OnCompleted();
                upstream->Dispose();
            },
            [down, done](std::exception_ptr error) {
                if (*done) return;
                *done = true;
                down->OnError(std::move(error));
            },
            [down, done] {
                // Past this check the source has completed without a value. Take(1) would complete
                // quietly in that case, while First reports an error; after a value the flag is
                // set and the source's own completion is ignored.
                if (*done) return;
                *done = true;
                down->OnError(std::make_exception_ptr(InvalidOperationException("Sequence contains no elements.")));
            });
        upstream->SetDisposable(source.Subscribe(relay));
        return upstream;
    });
}

template <class T>
Stream<T> IObservable<T>::DistinctUntilChanged() const requires std::equality_comparable<T> {
    auto source = AsObservable();
    return Detail::MakeStream<T>([source](ObserverPtr<T> down) {
        // Empty until the first value, which therefore always passes. Just the latest value passed
        // on is remembered: 1, 1, 2, 1 gives 1, 2, 1. Equality is T's own operator==, so float
        // NaNs, being unequal to themselves, all pass.
        auto last = std::make_shared<std::optional<T>>();
        return source.Subscribe(Detail::Relay<T>(down, std::function<void(const T&)>([down, last](const T& value) {
                                                     if (*last && **last == value) return;
                                                     *last = value;
                                                     down->OnNext(value);
                                                 })));
    });
}

template <class T>
Stream<T> IObservable<T>::Merge(const IObservable<T>& other) const {
    auto first = AsObservable();
    auto second = other.AsObservable();
    return Detail::MakeStream<T>([first, second](ObserverPtr<T> down) -> DisposablePtr {
        // Shared by both sources through a single relay. `active` counts the sources still to
        // complete, and `stopped` blocks what arrives after the final notification.
        struct MergeState {
            int active = 2;
            bool stopped = false;
            CompositeDisposable subscriptions;
        };
        auto state = std::make_shared<MergeState>();
        auto relay = std::make_shared<Detail::RelayObserver<T>>(
            [down, state](const T& value) {
                if (!state->stopped) down->OnNext(value);
            },
            [down, state](std::exception_ptr error) {
                if (state->stopped) return;
                state->stopped = true;
                down->OnError(std::move(error));
                state->subscriptions.Dispose();
            },
            [down, state] {
                // The first completion lowers `active` from 2 to 1 and returns; the second reaches
                // 0 and goes on to complete. After an error the short circuit returns without
                // counting.
                if (state->stopped || --state->active > 0) return;
                state->stopped = true;
                down->OnCompleted();
            });
        // If the first source fails inside its Subscribe call, the composite is already disposed,
        // so Add disposes both handles on arrival, although the second source is still subscribed
        // to first.
        state->subscriptions.Add(first.Subscribe(relay));
        state->subscriptions.Add(second.Subscribe(relay));
        return Disposable::Create([state] { state->subscriptions.Dispose(); });
    });
}

template <class T>
Stream<T> IObservable<T>::StartWith(T value) const {
    auto source = AsObservable();
    return Detail::MakeStream<T>([source, value](ObserverPtr<T> down) {
        // Delivered during Subscribe, so the subscriber sees it before it holds the handle. The
        // source then gets `down` directly, as its notifications need no change.
        down->OnNext(value);
        return source.Subscribe(down);
    });
}

} // namespace Engine::Rx
