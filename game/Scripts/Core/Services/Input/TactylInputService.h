#pragma once
// The game's one input service: immediate queries of the named touch controls, and cached streams of
// named inputs refreshed once per frame by the project scope's per-frame tick.
#include "Scripts/Core/Services/Input/ObservedInput.h"

#include "engine/core/Math.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Core::Services::Input {

/// The kind of a button observation, and of a player's action event.
enum class InputKeyType : std::uint8_t {
    /// Pressed in this frame.
    GetDown = 0,
    /// Held, or an axis value.
    Get = 1,
    /// Released in this frame.
    GetUp = 2,
};

class IInputService {
public:
    virtual ~IInputService() = default;
    /// The smoothed axis value now.
    virtual float GetAxis(const std::string& axisName) = 0;
    /// The unsmoothed axis value now.
    virtual float GetAxisRaw(const std::string& axisName) = 0;
    /// The button went down in this frame.
    virtual bool GetButtonDown(const std::string& buttonName) = 0;
    /// The button is held.
    virtual bool GetButton(const std::string& buttonName) = 0;
    /// The button went up in this frame.
    virtual bool GetButtonUp(const std::string& buttonName) = 0;
    /// The smoothed axis value: the current value on subscription, then each change.
    virtual Engine::Rx::Stream<float> ObserveGetAxis(const std::string& axisName) = 0;
    /// The pair of smoothed axes as (x, y): the current value on subscription, then each change.
    virtual Engine::Rx::Stream<Engine::Vector2> ObserveGetAxis2D(const std::string& axisNameX,
                                                                 const std::string& axisNameY) = 0;
    /// A stream of its own for the same pair, read with the same smoothed query (equal values).
    virtual Engine::Rx::Stream<Engine::Vector2> ObserveGetAxis2DRaw(const std::string& axisNameX,
                                                                    const std::string& axisNameY) = 0;
    /// One item per press.
    virtual Engine::Rx::Stream<Engine::Rx::Unit> ObserveGetButtonDown(const std::string& buttonName) = 0;
    /// One item per release.
    virtual Engine::Rx::Stream<Engine::Rx::Unit> ObserveGetButtonUp(const std::string& buttonName) = 0;
    /// The held state: the current value on subscription, then each change.
    virtual Engine::Rx::Stream<bool> ObserveGetButton(const std::string& buttonName) = 0;
};

/// The touch controls behind IInputService. A name observed twice in the same kind shares one observer;
/// each frame's Tick polls every observer once, press observers first, then held and axis observers,
/// then release observers.
class TactylInputService
    : public Engine::Di::Implements<IInputService, Engine::Di::ITickable, Engine::Di::IDisposable> {
public:
    /// The key of one cached observer, ordered by Type, then SecondHash as a signed integer.
    struct InputKey {
        InputKeyType Type = InputKeyType::Get;
        /// The name's hash, or for a pair of axes the combination of both names' hashes and the raw flag.
        int SecondHash = 0;

        /// Negative, zero or positive as this key orders before, with or after `other`.
        int CompareTo(const InputKey& other) const;
        bool operator<(const InputKey& other) const { return CompareTo(other) < 0; }
        bool operator==(const InputKey& other) const = default;
        std::size_t Hash() const;
    };

    float GetAxis(const std::string& axisName) override;
    float GetAxisRaw(const std::string& axisName) override;
    bool GetButtonDown(const std::string& buttonName) override;
    bool GetButton(const std::string& buttonName) override;
    bool GetButtonUp(const std::string& buttonName) override;

    Engine::Rx::Stream<float> ObserveGetAxis(const std::string& axisName) override;
    Engine::Rx::Stream<Engine::Vector2> ObserveGetAxis2D(const std::string& axisNameX,
                                                         const std::string& axisNameY) override;
    Engine::Rx::Stream<Engine::Vector2> ObserveGetAxis2DRaw(const std::string& axisNameX,
                                                            const std::string& axisNameY) override;
    Engine::Rx::Stream<Engine::Rx::Unit> ObserveGetButtonDown(const std::string& buttonName) override;
    Engine::Rx::Stream<Engine::Rx::Unit> ObserveGetButtonUp(const std::string& buttonName) override;
    Engine::Rx::Stream<bool> ObserveGetButton(const std::string& buttonName) override;

    /// Polls every observer in key order.
    void Tick() override;
    /// Disposes every observer and with it every stream.
    void Dispose() override;

    /// Number of cached observers.
    std::size_t ObserverCount() const { return _observedInputs.size(); }

    /// The fixed string hash the keys use.
    static int HashName(const std::string& name);
    /// The key hash of an axis pair.
    static int HashPair(const std::string& axisNameX, const std::string& axisNameY, bool raw);

private:
    /// The stream of the cached observer under `key`, or false; InvalidCastException when that observer
    /// serves another stream type.
    template <class T>
    bool CheckCash(const InputKey& key, Engine::Rx::Stream<T>& stream) const;
    /// Caches `observer` under `key` and returns its stream.
    template <class T>
    Engine::Rx::Stream<T> Add(const InputKey& key, std::shared_ptr<ObservedInput<T>> observer);

    std::map<InputKey, std::shared_ptr<IObservedInput>> _observedInputs;
    Engine::Rx::CompositeDisposable _compositeDisposable;
};

} // namespace Core::Services::Input

template <>
struct std::hash<Core::Services::Input::TactylInputService::InputKey> {
    std::size_t operator()(const Core::Services::Input::TactylInputService::InputKey& key) const noexcept {
        return key.Hash();
    }
};
