#pragma once
// The ad provider on the ads SDK. It starts the SDK in the start phase and listens to its rewarded and
// interstitial callbacks. Callbacks may come from the SDK's own threads: there they only log, and
// everything that touches the game (the reward, the interstitial's completion, MessageHideAd) is handed
// to the main thread, where it runs at once when the callback already is on it.
//
// The ad pause is held from MessageShowAd until one MessageHideAd, whichever callback brings it: the
// closed callback, or a show failure, after which the SDK sends no closed callback. A reward is paid
// only for the ad whose show started: a refused ShowReward keeps no callback, and the pending one is
// called once, on the finished callback, or dropped when the ad closed unfinished or failed to show.
#include "Scripts/Adv/AdvMessages.h"
#include "Scripts/Adv/IAdvProvider.h"
#include "Scripts/Adv/VondraSoSettings.h"
#include "Scripts/Analytic/AnalyticService.h"

#include "Plugins/WirraUi/WindowMessages.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/services/AdsSdk.h"

#include <functional>
#include <memory>
#include <string>

namespace Adv {

class VondraProvider final
    : public Engine::Di::Implements<IAdvProvider, Engine::Di::IStartable, Engine::Di::IDisposable>,
      public Engine::Services::IRewardedVideoAdListener,
      public Engine::Services::IInterstitialAdListener {
public:
    /// The placement every ad is shown for.
    static constexpr const char* PLACEMENT = "default";

    VondraProvider(std::shared_ptr<Analytic::IAnalyticService> analyticService,
                   std::shared_ptr<IVondraSettings> settings,
                   std::shared_ptr<Engine::Msg::IPublisher<MessageHideAd>> hideAdPublisher,
                   std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> openWindowPublisher,
                   std::shared_ptr<Engine::Msg::IPublisher<MessageShowAd>> showAdPublisher,
                   std::shared_ptr<Engine::Services::IAdsSdk> sdk);
    ~VondraProvider() override;
    VondraProvider(const VondraProvider&) = delete;
    VondraProvider& operator=(const VondraProvider&) = delete;

    /// Sets the SDK's testing switch, becomes its listener, sets its log level and starts it.
    void Start() override;
    /// Stops listening to the SDK.
    void Dispose() override;

    bool ShowInterstitial(std::function<void()> callback) override;
    bool ShowReward(std::function<void()> onReward, const std::string& rewardType) override;
    bool InterstitialIsLoaded() const override;
    bool RewardIsLoaded() const override;
    Engine::Rx::ReactiveCommand<>& ShowedReward() override { return _showRewarded; }
    Engine::Rx::ReactiveCommand<>& HidedReward() override { return _hideRewarded; }

    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, const std::string& name) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

    void OnInterstitialLoaded(bool isPrecache) override;
    void OnInterstitialFailedToLoad() override;
    void OnInterstitialShowFailed() override;
    void OnInterstitialShown() override;
    void OnInterstitialClosed() override;
    void OnInterstitialClicked() override;
    void OnInterstitialExpired() override;

private:
    /// Whether an ad of `type` is loaded and may be shown for the placement.
    bool CanShowNow(Engine::Services::AdType type) const;
    /// Asks the SDK to load an ad of `type` unless it does so by itself.
    void CacheUnlessAutomatic(Engine::Services::AdType type);
    /// Announces the start of an ad: ShowedReward, then MessageShowAd (the game pauses).
    void BeginAd();
    /// Announces the end of the ad begun last, once: MessageHideAd, then HidedReward.
    void EndAd();
    /// On the main thread: hands the interstitial's end to its caller once and ends the ad's pause.
    void FinishInterstitial();
    /// Runs `action` on the main thread: at once when called there, else queued to it. The action
    /// holds a weak reference, so one that arrives after the provider is gone does nothing.
    void OnMainThread(std::function<void(VondraProvider&)> action);

    std::shared_ptr<Analytic::IAnalyticService> _analyticService;
    std::shared_ptr<IVondraSettings> _settings;
    std::shared_ptr<Engine::Msg::IPublisher<MessageHideAd>> _hideAdPublisher;
    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> _openWindowPublisher;
    std::shared_ptr<Engine::Msg::IPublisher<MessageShowAd>> _showAdPublisher;
    std::shared_ptr<Engine::Services::IAdsSdk> _sdk;
    std::function<void()> _rewardCallback;
    std::function<void()> _interstitialCallback;
    Engine::Rx::ReactiveCommand<> _showRewarded;
    Engine::Rx::ReactiveCommand<> _hideRewarded;
    /// Between MessageShowAd and its MessageHideAd.
    bool _adShowing = false;
    /// Shared with queued main-thread actions, which skip once the provider is gone.
    std::shared_ptr<VondraProvider*> _self;
};

} // namespace Adv
