/*
 * Turns the two ad messages into one flag of the pause switch: Start subscribes to both, either
 * one goes through SetAdvPause, and Dispose ends the subscriptions. The handlers hold a bare
 * pointer to the service, so they must not outlive it.
 */
#include "Scripts/Adv/AdvPauseService.h"

namespace Adv {

AdvPauseService::AdvPauseService(std::shared_ptr<Core::Pause::IPauseService> pauseService,
                                 std::shared_ptr<Engine::Msg::ISubscriber<MessageShowAd>> showAdSubscriber,
                                 std::shared_ptr<Engine::Msg::ISubscriber<MessageHideAd>> hideAdSubscriber)
    : _pauseService(std::move(pauseService)), _showAdSubscriber(std::move(showAdSubscriber)),
      _hideAdSubscriber(std::move(hideAdSubscriber)) {}

void AdvPauseService::Start() {
    _disposables.push_back(_showAdSubscriber->Subscribe([this](const MessageShowAd&) { SetAdvPause(true); }));
    _disposables.push_back(_hideAdSubscriber->Subscribe([this](const MessageHideAd&) { SetAdvPause(false); }));
}

void AdvPauseService::Dispose() {
    for (auto& subscription : _disposables) subscription.Dispose();
    _disposables.clear();
}

void AdvPauseService::SetAdvPause(bool paused) {
    // Only IsAdv is written here; the rest of _args goes to the pause switch as it stands.
    _args.IsAdv = paused;
    _pauseService->SetPause(_args);
}

} // namespace Adv
