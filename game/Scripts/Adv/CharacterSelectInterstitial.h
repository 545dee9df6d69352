#pragma once
// Interstitials on character choice: when the player's new body is announced and the spacing allows,
// one interstitial is asked for. The spacing is a one-shot timer of 120 s of real time (it runs on
// while the game is paused), started with the scope and restarted by every request, shown or not, so
// the first body of a scope never brings an interstitial.
#include "Scripts/Adv/SimpleAdvService.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/rx/IDisposable.h"

#include <memory>

namespace Adv {

class CharacterSelectInterstitial final
    : public Engine::Di::Implements<Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    /// Seconds of real time between interstitial requests.
    static constexpr double INTERSTITIAL_INACTIVE_DURATION = 120.0;

    CharacterSelectInterstitial(
        std::shared_ptr<Engine::Msg::ISubscriber<Core::InputSystem::PlayerContextChangedMessage>> subscriber,
        std::shared_ptr<IAdvService> advService);
    ~CharacterSelectInterstitial() override;

    /// Listens for new bodies and starts the spacing timer.
    void Initialize() override;
    void Dispose() override;

private:
    void OnPlayerContextChanged(const Core::InputSystem::PlayerContextChangedMessage& message);
    /// Ends the running timer and starts one of `seconds` of real time that allows the next request.
    void StartTimer(double seconds);

    std::shared_ptr<Engine::Msg::ISubscriber<Core::InputSystem::PlayerContextChangedMessage>> _subscriber;
    std::shared_ptr<IAdvService> _advService;
    bool _canShowAd = false;
    Engine::Rx::DisposablePtr _timerDis;
    Engine::Msg::Subscription _compositeDisposable;
};

} // namespace Adv
