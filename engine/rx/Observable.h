#pragma once
// Factories of streams, including timers on the main thread.
//
// Timers follow the async scheduler's delay rule (engine/async/Scheduler.h) in FramePhase::Update at the
// scheduler's hook order: Timer(d) subscribed in frame F notifies 0 and completes at the first Update of a
// frame after F in which the game (or real) time summed over the frames since F reaches d. Interval(d)
// notifies 0, 1, 2, ... each time that rule is met again, counted afresh from the frame of the last
// notification, so it notifies at most once per frame. Each subscription runs its own timer; disposing
// it stops the timer. Timers need the scheduler installed (MainThreadDispatcher::Initialize).
#include "engine/async/Scheduler.h"
#include "engine/rx/IObservable.h"

#include <cstdint>

namespace Engine::Rx {

using Async::TimeKind;

namespace Observable {

/// `value`, then completion, at each subscription.
template <class T>
Stream<std::decay_t<T>> Return(T value) {
    using V = std::decay_t<T>;
    return Detail::MakeStream<V>([value = V(std::move(value))](ObserverPtr<V> observer) {
        observer->OnNext(value);
        observer->OnCompleted();
        return Disposable::Empty();
    });
}

/// Completion at once, without values.
template <class T>
Stream<T> Empty() {
    return Detail::EmptyStream<T>();
}

/// No notification ever.
template <class T>
Stream<T> Never() {
    return Stream<T>();
}

/// A stream whose subscriptions run `subscribe`; it returns the subscription's disposable (or null).
template <class T>
Stream<T> Create(std::function<DisposablePtr(ObserverPtr<T>)> subscribe) {
    if (!subscribe) throw ArgumentNullException("subscribe");
    return Detail::MakeStream<T>(std::move(subscribe));
}

/// A stream built by `factory` afresh at each subscription.
template <class F>
auto Defer(F factory) -> Stream<typename std::decay_t<std::invoke_result_t<F&>>::ValueType> {
    using V = typename std::decay_t<std::invoke_result_t<F&>>::ValueType;
    return Detail::MakeStream<V>([factory = std::move(factory)](ObserverPtr<V> observer) mutable {
        return factory().Subscribe(std::move(observer));
    });
}

/// Notifies 0 once after `seconds` by the delay rule above, then completes.
Stream<std::int64_t> Timer(double seconds, TimeKind kind = TimeKind::Game);

/// Notifies 0, 1, 2, ... every `seconds` by the delay rule above; never completes.
Stream<std::int64_t> Interval(double seconds, TimeKind kind = TimeKind::Game);

} // namespace Observable

} // namespace Engine::Rx
