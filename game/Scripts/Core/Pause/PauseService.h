#pragma once
// The game's single pause switch: paused while an ad is on screen or the application is in the
// background. Pausing stops game time and the audio listener and tells the observers.
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/IDisposable.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Core::Pause {

/// The pause reasons; a reason without a value is left as it was by SetPause.
struct PauseArgs {
    /// An ad is on screen.
    std::optional<bool> IsAdv = std::nullopt;
    /// The application is in the background.
    std::optional<bool> IsBackground = std::nullopt;
};

class IPauseObserver {
public:
    virtual ~IPauseObserver() = default;
    /// Called after every SetPause with the resulting state and both reasons.
    virtual void OnPause(bool isPaused, PauseArgs args) = 0;
};

/// An observer's subscription; disposing it (once is enough) removes the observer.
class Subscription : public Engine::Rx::IDisposable {
public:
    Subscription(IPauseObserver& subscriber, std::function<void()> unsubscribe)
        : _subscriber(&subscriber), _unsubscribe(std::move(unsubscribe)) {}
    IPauseObserver& Subscriber() const { return *_subscriber; }
    void Dispose() override;

private:
    friend class PauseService;
    IPauseObserver* _subscriber;
    std::function<void()> _unsubscribe;
};

class IPauseService {
public:
    virtual ~IPauseService() = default;
    /// Whether any pause reason holds.
    virtual bool IsPaused() const = 0;
    /// Subscribes `observer` unless it already is; false (and `subscription` null) when it is.
    virtual bool TrySubscribe(IPauseObserver& observer, std::shared_ptr<Subscription>& subscription) = 0;
    /// Subscribes `observer`; nullptr when it already is. The observer is not owned: it must
    /// dispose the subscription before it dies.
    virtual std::shared_ptr<Subscription> Subscribe(IPauseObserver& observer) = 0;
    /// Stores the reasons that have a value, applies the resulting state to game time and the
    /// audio listener, and notifies every observer in subscription order, even when nothing changed.
    virtual void SetPause(PauseArgs args) = 0;
};

/// The pause switch of the sandbox scope. Main thread only.
class PauseService : public Engine::Di::Implements<IPauseService, Engine::Di::IDisposable> {
public:
    using Subscription = Core::Pause::Subscription;

    /// Starts unpaused, and makes it so: time scale 1 and the listener resumed, so a scope that
    /// ended while paused does not leave the next one frozen.
    PauseService();
    ~PauseService() override;
    PauseService(const PauseService&) = delete;
    PauseService& operator=(const PauseService&) = delete;

    bool IsPaused() const override;
    bool TrySubscribe(IPauseObserver& observer, std::shared_ptr<Subscription>& subscription) override;
    std::shared_ptr<Subscription> Subscribe(IPauseObserver& observer) override;
    void SetPause(PauseArgs args) override;
    /// Ends every open subscription.
    void Dispose() override;

private:
    bool IsSubscribed(const IPauseObserver& observer) const;
    void Unsubscribe(const Subscription& subscription);

    std::vector<IPauseObserver*> _subscribers;
    std::vector<std::shared_ptr<Subscription>> _subscriptions;
    PauseArgs _pauseArgs{false, false};
};

} // namespace Core::Pause
