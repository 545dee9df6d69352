/*
 * Runs each ad as a pair of start and end around the SDK's Show. A show call checks the SDK,
 * stores the caller's callback, announces the start and then calls Show; the SDK's later callbacks
 * pay the reward or complete the interstitial and announce the end. Those steps go through
 * OnMainThread, while the show calls touch the same callbacks and _adShowing directly, so they
 * belong on the main thread too. Start has to run before the SDK can report anything here.
 */
#include "Scripts/Adv/VondraProvider.h"

#include "engine/async/MainThread.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Adv {

using Engine::Services::AdType;

namespace {
void LogCallback(const std::string& what) { Engine::Log::Info("[ZORVIKKestrel] [Callback] " + what); }

/// Hears the end of the SDK's initialisation, which may come after the provider is gone: it only logs,
/// so it lives for the whole process.
class InitializationLog final : public Engine::Services::IAdsInitializationListener {
public:
    void OnInitializationFinished(const std::vector<std::string>& errors) override {
        for (const auto& error : errors) Engine::Log::Error(error);
    }
};

InitializationLog& TheInitializationLog() {
    static InitializationLog log;
    return log;
}
} // namespace

VondraProvider::VondraProvider(std::shared_ptr<Analytic::IAnalyticService> analyticService,
                               std::shared_ptr<IVondraSettings> settings,
                               std::shared_ptr<Engine::Msg::IPublisher<MessageHideAd>> hideAdPublisher,
                               std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> openWindowPublisher,
                               std::shared_ptr<Engine::Msg::IPublisher<MessageShowAd>> showAdPublisher,
                               std::shared_ptr<Engine::Services::IAdsSdk> sdk)
    : _analyticService(std::move(analyticService)), _settings(std::move(settings)),
      _hideAdPublisher(std::move(hideAdPublisher)), _openWindowPublisher(std::move(openWindowPublisher)),
      _showAdPublisher(std::move(showAdPublisher)), _sdk(std::move(sdk)),
      _self(std::make_shared<VondraProvider*>(this)) {
    // Only these two are required; the analytics service and the show and hide publishers are
    // tested for null where they are used.
    if (!_sdk) throw Engine::ArgumentNullException("sdk");
    if (!_settings) throw Engine::ArgumentNullException("settings");
}

// Clearing the shared pointer makes actions still queued do nothing; Dispose then takes this
// object's listener pointers back from the SDK, which would otherwise outlast it.
VondraProvider::~VondraProvider() {
    *_self = nullptr;
    Dispose();
}

void VondraProvider::Start() {
    _sdk->SetTesting(_settings->IsTestMode());
    // Both listeners are set before Initialize, so a callback it brings about already finds them.
    _sdk->SetRewardedVideoCallbacks(this);
    _sdk->SetInterstitialCallbacks(this);
    _sdk->SetLogLevel(_settings->LogLevel());
    _sdk->Initialize(_settings->ApiKeyAndroid(), _settings->AdIntValue(), &TheInitializationLog());
}

void VondraProvider::Dispose() {
    _sdk->SetRewardedVideoCallbacks(nullptr);
    _sdk->SetInterstitialCallbacks(nullptr);
}

bool VondraProvider::ShowReward(std::function<void()> onReward, const std::string& rewardType) {
    if (!CanShowNow(AdType::RewardedVideo)) {
        // Nothing is announced or stored on this path; the load asked for here can only serve a
        // later request.
        CacheUnlessAutomatic(AdType::RewardedVideo);
        return false;
    }
    // Stored before Show, so a callback that comes while Show is still running finds it.
    _rewardCallback = std::move(onReward);
    BeginAd();
    // The start is already announced by now, so a refusal must drop the callback and call EndAd,
    // or the game would stay paused.
    if (!_sdk->Show(AdType::RewardedVideo)) {
        _rewardCallback = nullptr;
        EndAd();
        return false;
    }
    // Sent only once the SDK has taken the show: "TicketWatched" gives the event
    // "Reward:TicketWatched", and an empty type sends none.
    if (!rewardType.empty() && _analyticService) _analyticService->SendEvent("Reward:" + rewardType);
    return true;
}

bool VondraProvider::ShowInterstitial(std::function<void()> callback) {
    if (!CanShowNow(AdType::Interstitial)) {
        CacheUnlessAutomatic(AdType::Interstitial);
        return false;
    }
    // The same order as in ShowReward: store, announce, show, and undo both when the SDK refuses.
    _interstitialCallback = std::move(callback);
    BeginAd();
    if (!_sdk->Show(AdType::Interstitial)) {
        _interstitialCallback = nullptr;
        EndAd();
        return false;
    }
    return true;
}

bool VondraProvider::InterstitialIsLoaded() const { return _sdk->IsLoaded(AdType::Interstitial); }
bool VondraProvider::RewardIsLoaded() const { return _sdk->IsLoaded(AdType::RewardedVideo); }

bool VondraProvider::CanShowNow(AdType type) const { return _sdk->IsLoaded(type) && _sdk->CanShow(type, PLACEMENT); }

void VondraProvider::CacheUnlessAutomatic(AdType type) {
    if (!_sdk->IsAutoCacheEnabled(type)) _sdk->Cache(type);
}

void VondraProvider::BeginAd() {
    _adShowing = true;
    _showRewarded.Execute();
    if (_showAdPublisher) _showAdPublisher->Publish({});
}

void VondraProvider::EndAd() {
    // Several paths may end the same ad. If a show failure is reported during Show and Show then
    // returns false, the first call publishes and the second stops here.
    if (!_adShowing) return;
    // Cleared before publishing, so a listener that leads back into EndAd does not announce the
    // end again.
    _adShowing = false;
    if (_hideAdPublisher) _hideAdPublisher->Publish({});
    _hideRewarded.Execute();
}

void VondraProvider::OnMainThread(std::function<void(VondraProvider&)> action) {
    std::weak_ptr<VondraProvider*> weak = _self;
    auto run = [weak, action = std::move(action)] {
        // The lock keeps only the shared pointer cell alive, not the provider, so the pointer
        // inside is tested as well: the destructor sets it to null.
        auto self = weak.lock();
        if (self && *self) action(**self);
    };
    if (Engine::Async::MainThread::IsMainThread()) run();
    else Engine::Async::MainThread::Post(std::move(run));
}

void VondraProvider::OnRewardedVideoLoaded(bool isPrecache) {
    LogCallback(std::string("OnRewardedVideoLoaded(bool isPrecache:") + (isPrecache ? "True" : "False") + ")");
}
void VondraProvider::OnRewardedVideoFailedToLoad() { LogCallback("OnRewardedVideoFailedToLoad()"); }

void VondraProvider::OnRewardedVideoShowFailed() {
    LogCallback("OnRewardedVideoShowFailed()");
    // No closed callback follows: the ad was not watched and the pause must end here.
    OnMainThread([](VondraProvider& p) {
        p._rewardCallback = nullptr;
        p.EndAd();
    });
}

void VondraProvider::OnRewardedVideoShown() { LogCallback("OnRewardedVideoShown()"); }

void VondraProvider::OnRewardedVideoFinished(double, const std::string&) {
    LogCallback("Finished");
    OnMainThread([](VondraProvider& p) {
        // Moved out and cleared before the call: a reward that asks for the next ad stores a new
        // callback, which clearing afterwards would wipe out.
        auto reward = std::move(p._rewardCallback);
        p._rewardCallback = nullptr;
        if (reward) reward();
    });
}

// When finished is true a pending reward is kept, so a finished callback that arrives after this
// one still pays it.
void VondraProvider::OnRewardedVideoClosed(bool finished) {
    OnMainThread([finished](VondraProvider& p) {
        // An ad closed before its end pays nothing, also if a finished callback came late.
        if (!finished) p._rewardCallback = nullptr;
        p.EndAd();
    });
}

void VondraProvider::OnRewardedVideoExpired() { LogCallback("OnRewardedVideoExpired()"); }
void VondraProvider::OnRewardedVideoClicked() { LogCallback("OnRewardedVideoClicked()"); }

void VondraProvider::OnInterstitialLoaded(bool) {}
void VondraProvider::OnInterstitialFailedToLoad() {}

void VondraProvider::OnInterstitialShowFailed() {
    // No closed callback follows: the interstitial is over and the pause ends here.
    FinishInterstitial();
}

void VondraProvider::OnInterstitialShown() {}

void VondraProvider::OnInterstitialClosed() { FinishInterstitial(); }

void VondraProvider::FinishInterstitial() {
    OnMainThread([](VondraProvider& p) {
        auto callback = std::move(p._interstitialCallback);
        p._interstitialCallback = nullptr;
        // The caller is told first and MessageHideAd follows. The callback is empty when the
        // request brought none, yet the pause still has to end.
        if (callback) callback();
        p.EndAd();
    });
}

void VondraProvider::OnInterstitialClicked() {}
void VondraProvider::OnInterstitialExpired() {}

} // namespace Adv
