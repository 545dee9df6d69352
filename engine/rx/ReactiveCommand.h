#pragma once
// Commands: an action others observe, gated by a reactive "can execute" flag.
#include "engine/rx/ReactiveProperty.h"

namespace Engine::Rx {

// ReactiveCommand<> carries no payload (Unit) and is executed with Execute().
/// Publishes each executed parameter to its subscribers while CanExecute holds.
template <class T = Unit>
class ReactiveCommand final : public IObservable<T>, public IDisposable {
public:
    /// A command that can always execute.
    ReactiveCommand() : _canExecute(std::make_shared<ReactiveProperty<bool>>(true)) {}
    /// A command whose CanExecute follows `canExecuteSource`, starting at `initialValue`.
    explicit ReactiveCommand(const IObservable<bool>& canExecuteSource, bool initialValue = true)
        : _canExecute(std::make_shared<ReactiveProperty<bool>>(initialValue)) {
        std::weak_ptr<ReactiveProperty<bool>> canExecute = _canExecute;
        _canExecuteSubscription = canExecuteSource.Subscribe([canExecute](bool value) {
            if (auto flag = canExecute.lock()) flag->SetValue(value);
        });
    }
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;
    ~ReactiveCommand() override {
        if (_canExecuteSubscription) _canExecuteSubscription->Dispose();
    }

    /// Whether Execute currently publishes.
    const IReadOnlyReactiveProperty<bool>& CanExecute() const { return *_canExecute; }

    /// Publishes `parameter` when the command can execute; returns whether it did.
    bool Execute(const T& parameter) {
        if (_disposed || !_canExecute->Value()) return false;
        _trigger.OnNext(parameter);
        return true;
    }
    bool Execute() requires std::same_as<T, Unit> { return Execute(Unit{}); }

    /// Completes the subscribers and stops following the can-execute source; later Execute calls do nothing.
    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        if (_canExecuteSubscription) _canExecuteSubscription->Dispose();
        _trigger.OnCompleted();
        _canExecute->Dispose();
    }

    Stream<T> AsObservable() const override { return _trigger.AsObservable(); }

protected:
    DisposablePtr SubscribeCore(ObserverPtr<T> observer) const override {
        return _trigger.Subscribe(std::move(observer));
    }

private:
    std::shared_ptr<ReactiveProperty<bool>> _canExecute;
    DisposablePtr _canExecuteSubscription;
    Subject<T> _trigger;
    bool _disposed = false;
};

} // namespace Engine::Rx
