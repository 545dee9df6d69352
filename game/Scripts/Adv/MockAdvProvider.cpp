/*
 * Plays a whole ad within one call: the start is announced, then the end, and only then does the
 * caller's callback run. Both show methods return true without any check. MessageShowAdReady is a
 * second way to complete an interstitial, through the same stored callback.
 */
#include "Scripts/Adv/MockAdvProvider.h"

#include "Scripts/Utils/ConsoleUtils.h"

#include "engine/core/Log.h"

namespace Adv {

MockAdvProvider::MockAdvProvider(
    std::shared_ptr<Engine::Msg::ISubscriber<MessageShowAdReady>> showAdReadySubscriber,
    std::shared_ptr<Engine::Msg::IPublisher<MessageHideAd>> hideAdPublisher,
    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> openWindowPublisher,
    std::shared_ptr<Engine::Msg::IPublisher<MessageShowAd>> showAdPublisher)
    : _showAdReadySubscriber(std::move(showAdReadySubscriber)), _hideAdPublisher(std::move(hideAdPublisher)),
      _openWindowPublisher(std::move(openWindowPublisher)), _showAdPublisher(std::move(showAdPublisher)) {}

void MockAdvProvider::Initialize() {
    _compositeDisposable = _showAdReadySubscriber->Subscribe([this](const MessageShowAdReady&) { OnShowAdReady(); });
}

void MockAdvProvider::Dispose() { _compositeDisposable.Dispose(); }

bool MockAdvProvider::ShowReward(std::function<void()> onReward, const std::string& rewardType) {
    _showRewarded.Execute();
    _showAdPublisher->Publish({});
    _hideAdPublisher->Publish({});
    _hideRewarded.Execute();
    if (onReward) onReward();
    Engine::Log::Info("MockReward = [" + Utils::ConsoleUtils::SetColor("Reward:" + rewardType, "green") + "]");
    return true;
}

bool MockAdvProvider::ShowInterstitial(std::function<void()> callback) {
    // Kept in the member while the messages go out, so a MessageShowAdReady that arrives meanwhile
    // can take it; the check below then finds it empty and does not run it twice.
    _interstitialCallback = std::move(callback);
    _showRewarded.Execute();
    _showAdPublisher->Publish({});
    Engine::Log::Info("Interstitial = [Interstitial]");
    _hideAdPublisher->Publish({});
    _hideRewarded.Execute();
    // Moved out and cleared before the call, so the callback runs once even if it asks for another
    // interstitial itself.
    auto pending = std::move(_interstitialCallback);
    _interstitialCallback = nullptr;
    if (pending) pending();
    return true;
}

void MockAdvProvider::OnShowAdReady() {
    // Once ShowInterstitial has returned nothing is pending, and then only MessageHideAd goes out.
    auto pending = std::move(_interstitialCallback);
    _interstitialCallback = nullptr;
    if (pending) pending();
    _hideAdPublisher->Publish({});
    Engine::Log::Info("MockReward = [Interstitial]");
}

} // namespace Adv
