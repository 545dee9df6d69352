#pragma once
// The cached observers of the input service: each polls one named input (or a pair of axes) once per
// frame and publishes it as a stream. Values publish on change and replay to new subscribers;
// presses and releases publish once per event and replay nothing.
#include "engine/core/Math.h"
#include "engine/rx/IDisposable.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Unit.h"

#include <string>

namespace Core::Services::Input {

class IInputService;

class IObservedInput {
public:
    virtual ~IObservedInput() = default;
    /// The observed input's name (the first one of a pair).
    virtual const std::string& KeyName() const = 0;
    /// Reads the input from `service` and publishes it.
    virtual void Observe(IInputService& service) = 0;
};

template <class T>
class ObservedInput : public IObservedInput, public Engine::Rx::IDisposable {
public:
    explicit ObservedInput(std::string keyName) : _keyName(std::move(keyName)) {}
    const std::string& KeyName() const override { return _keyName; }
    /// The stream handed out to consumers.
    virtual Engine::Rx::Stream<T> ReactiveProperty() const = 0;

private:
    std::string _keyName;
};

/// The smoothed value of one axis.
class ObservedGetAxis final : public ObservedInput<float> {
public:
    using ObservedInput::ObservedInput;
    Engine::Rx::Stream<float> ReactiveProperty() const override { return _reactiveAxis.AsObservable(); }
    void Observe(IInputService& service) override;
    void Dispose() override { _reactiveAxis.Dispose(); }

private:
    Engine::Rx::ReactiveProperty<float> _reactiveAxis{0.0f};
};

/// The smoothed values of two axes as (first, second).
class ObservedGetAxis2D final : public ObservedInput<Engine::Vector2> {
public:
    ObservedGetAxis2D(std::string keyName, std::string keyName2)
        : ObservedInput(std::move(keyName)), _keyName2(std::move(keyName2)) {}
    const std::string& KeyName2() const { return _keyName2; }
    Engine::Rx::Stream<Engine::Vector2> ReactiveProperty() const override { return _reactiveAxis.AsObservable(); }
    void Observe(IInputService& service) override;
    void Dispose() override { _reactiveAxis.Dispose(); }

private:
    std::string _keyName2;
    Engine::Rx::ReactiveProperty<Engine::Vector2> _reactiveAxis{Engine::Vector2(0)};
};

/// The held state of a button.
class ObservedButton final : public ObservedInput<bool> {
public:
    using ObservedInput::ObservedInput;
    Engine::Rx::Stream<bool> ReactiveProperty() const override { return _boolReactive.AsObservable(); }
    void Observe(IInputService& service) override;
    void Dispose() override { _boolReactive.Dispose(); }

private:
    Engine::Rx::ReactiveProperty<bool> _boolReactive{false};
};

/// One item per frame in which the button went down.
class ObservedButtonDown final : public ObservedInput<Engine::Rx::Unit> {
public:
    using ObservedInput::ObservedInput;
    Engine::Rx::Stream<Engine::Rx::Unit> ReactiveProperty() const override { return _boolReactive.AsObservable(); }
    void Observe(IInputService& service) override;
    void Dispose() override { _boolReactive.Dispose(); }

private:
    Engine::Rx::ReactiveCommand<> _boolReactive;
};

/// One item per frame in which the button went up.
class ObservedButtonUp final : public ObservedInput<Engine::Rx::Unit> {
public:
    using ObservedInput::ObservedInput;
    Engine::Rx::Stream<Engine::Rx::Unit> ReactiveProperty() const override { return _boolReactive.AsObservable(); }
    void Observe(IInputService& service) override;
    void Dispose() override { _boolReactive.Dispose(); }

private:
    Engine::Rx::ReactiveCommand<> _boolReactive;
};

} // namespace Core::Services::Input
