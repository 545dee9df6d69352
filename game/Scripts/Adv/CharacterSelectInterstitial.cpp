/*
 * Gates interstitial requests with one flag: the timer raises _canShowAd, and a message with
 * Created set uses it up and starts the timer again. Nothing happens before Initialize, which
 * makes both the subscription and the first timer.
 */
#include "Scripts/Adv/CharacterSelectInterstitial.h"

#include "engine/rx/Observable.h"

namespace Adv {

CharacterSelectInterstitial::CharacterSelectInterstitial(
    std::shared_ptr<Engine::Msg::ISubscriber<Core::InputSystem::PlayerContextChangedMessage>> subscriber,
    std::shared_ptr<IAdvService> advService)
    : _subscriber(std::move(subscriber)), _advService(std::move(advService)) {}

CharacterSelectInterstitial::~CharacterSelectInterstitial() { Dispose(); }

void CharacterSelectInterstitial::Initialize() {
    _compositeDisposable = _subscriber->Subscribe(
        [this](const Core::InputSystem::PlayerContextChangedMessage& message) { OnPlayerContextChanged(message); });
    StartTimer(INTERSTITIAL_INACTIVE_DURATION);
}

void CharacterSelectInterstitial::Dispose() {
    _compositeDisposable.Dispose();
    if (_timerDis) _timerDis->Dispose();
    _timerDis = nullptr;
}

void CharacterSelectInterstitial::OnPlayerContextChanged(
    const Core::InputSystem::PlayerContextChangedMessage& message) {
    // A body that comes too early is dropped, not remembered: of bodies created 50, 130 and 200 s
    // after Initialize only the second asks for an ad, and the next chance comes at 250 s.
    if (!message.Created || !_canShowAd) return;
    _advService->InterstitialRequest(nullptr);
    _canShowAd = false;
    StartTimer(INTERSTITIAL_INACTIVE_DURATION);
}

void CharacterSelectInterstitial::StartTimer(double seconds) {
    // Ending the old timer keeps it from raising the flag before the new spacing is over.
    if (_timerDis) _timerDis->Dispose();
    _timerDis = Engine::Rx::Observable::Timer(seconds, Engine::Async::TimeKind::Real).Subscribe([this](std::int64_t) {
        _canShowAd = true;
    });
}

} // namespace Adv
