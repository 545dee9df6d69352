/*
 * Merges two pause reasons into one state and pushes it to the time scale, the audio listener and
 * the observers, in that order. Observers and their subscription records sit in two lists that
 * Subscribe fills and Unsubscribe empties together. A record ends itself through an action
 * pointing back to the service, so disposing either side clears both lists.
 */
#include "Scripts/Core/Pause/PauseService.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Core::Pause {

void Subscription::Dispose() {
    // Running the action may release the last owner of this object, so it is moved to a local
    // first and no member is touched afterwards. A second call finds nothing to run.
    auto unsubscribe = std::move(_unsubscribe);
    _unsubscribe = nullptr;
    if (unsubscribe) unsubscribe();
}

PauseService::PauseService() {
    Engine::Time::SetTimeScale(1);
    Engine::Audio::AudioSystem::SetListenerPaused(false);
}

// The actions capture `this`. Running them here leaves any record that outlives the service with
// an empty one.
PauseService::~PauseService() { Dispose(); }

bool PauseService::IsPaused() const {
    return _pauseArgs.IsAdv.value_or(false) || _pauseArgs.IsBackground.value_or(false);
}

bool PauseService::TrySubscribe(IPauseObserver& observer, std::shared_ptr<Subscription>& subscription) {
    if (IsSubscribed(observer)) {
        subscription = nullptr;
        return false;
    }
    subscription = Subscribe(observer);
    return true;
}

std::shared_ptr<Subscription> PauseService::Subscribe(IPauseObserver& observer) {
    if (IsSubscribed(observer)) return nullptr;
    _subscribers.push_back(&observer);
    // Created without an action, because the action needs a weak pointer to the finished record.
    auto subscription = std::make_shared<Subscription>(observer, nullptr);
    // The action holds the record weakly: the record is owned by its holder and by our list.
    std::weak_ptr<Subscription> weak = subscription;
    subscription->_unsubscribe = [this, weak] {
        if (auto record = weak.lock()) Unsubscribe(*record);
    };
    _subscriptions.push_back(subscription);
    return subscription;
}

void PauseService::SetPause(PauseArgs args) {
    // Reasons are merged separately: if an ad ends while IsBackground is still true, the game
    // stays paused.
    if (args.IsAdv.has_value()) _pauseArgs.IsAdv = args.IsAdv;
    if (args.IsBackground.has_value()) _pauseArgs.IsBackground = args.IsBackground;
    const bool paused = IsPaused();
    Engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    Engine::Audio::AudioSystem::SetListenerPaused(paused);
    // A snapshot, so an observer may unsubscribe (itself or another) while being told.
    const auto observers = _subscribers;
    // Checked against the live list, so an observer removed during this round is skipped. One
    // added during it waits for the next SetPause.
    for (IPauseObserver* observer : observers)
        if (IsSubscribed(*observer)) observer->OnPause(paused, _pauseArgs);
}

void PauseService::Dispose() {
    // Ending a subscription removes it from the list; walk a copy.
    const auto open = _subscriptions;
    for (const auto& subscription : open) subscription->Dispose();
}

bool PauseService::IsSubscribed(const IPauseObserver& observer) const {
    return std::find(_subscribers.begin(), _subscribers.end(), &observer) != _subscribers.end();
}

void PauseService::Unsubscribe(const Subscription& subscription) {
    std::erase(_subscribers, subscription._subscriber);
    std::erase_if(_subscriptions, [&](const std::shared_ptr<Subscription>& s) { return s.get() == &subscription; });
}

} // namespace Core::Pause
