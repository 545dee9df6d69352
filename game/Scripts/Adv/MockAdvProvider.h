#pragma once
// The ad provider of the game's test mode: every ad counts as loaded and shows nothing. A show announces
// the ad and its end within the same call and grants a reward at once; no analytics event is sent.
#include "Scripts/Adv/AdvMessages.h"
#include "Scripts/Adv/IAdvProvider.h"

#include "Plugins/WirraUi/WindowMessages.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"

#include <functional>
#include <memory>
#include <string>

namespace Adv {

class MockAdvProvider final
    : public Engine::Di::Implements<IAdvProvider, Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    MockAdvProvider(std::shared_ptr<Engine::Msg::ISubscriber<MessageShowAdReady>> showAdReadySubscriber,
                    std::shared_ptr<Engine::Msg::IPublisher<MessageHideAd>> hideAdPublisher,
                    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> openWindowPublisher,
                    std::shared_ptr<Engine::Msg::IPublisher<MessageShowAd>> showAdPublisher);

    /// Listens for MessageShowAdReady: it completes the pending interstitial.
    void Initialize() override;
    void Dispose() override;

    bool ShowInterstitial(std::function<void()> callback) override;
    bool ShowReward(std::function<void()> onReward, const std::string& rewardType) override;
    bool InterstitialIsLoaded() const override { return true; }
    bool RewardIsLoaded() const override { return true; }
    Engine::Rx::ReactiveCommand<>& ShowedReward() override { return _showRewarded; }
    Engine::Rx::ReactiveCommand<>& HidedReward() override { return _hideRewarded; }

private:
    void OnShowAdReady();

    std::shared_ptr<Engine::Msg::ISubscriber<MessageShowAdReady>> _showAdReadySubscriber;
    std::shared_ptr<Engine::Msg::IPublisher<MessageHideAd>> _hideAdPublisher;
    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> _openWindowPublisher;
    std::shared_ptr<Engine::Msg::IPublisher<MessageShowAd>> _showAdPublisher;
    std::function<void()> _interstitialCallback;
    std::function<void()> _rewardCallback;
    Engine::Rx::ReactiveCommand<> _showRewarded;
    Engine::Rx::ReactiveCommand<> _hideRewarded;
    Engine::Msg::Subscription _compositeDisposable;
};

} // namespace Adv
