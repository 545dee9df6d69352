#pragma once
// The ads SDK as the game sees it: interstitial and rewarded ads, loaded and shown by ad type, with
// listeners for what happens to them. Implementations: DesktopAdsSdk (a full-screen overlay) and the
// scripted one of the test support.
//
// Calls are made on the main thread. Listener callbacks may arrive on any thread (a real SDK reports from
// its own threads), so a listener hands anything that touches game state to the main thread itself.
#include <string>
#include <vector>

namespace Engine::Services {

/// Ad types; the values are bits of the mask given to Initialize.
enum class AdType { Interstitial = 1, Banner = 2, RewardedVideo = 4, Mrec = 8 };

/// The SDK's log levels.
enum class AdsLogLevel { None = 0, Debug = 1, Verbose = 2 };

class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    /// Initialisation ended; `errors` holds one text per problem (empty when none).
    virtual void OnInitializationFinished(const std::vector<std::string>& errors) = 0;
};

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    /// Showing failed after Show returned; no closed callback follows.
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    /// The video was watched to the end.
    virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
    /// The video was closed; `finished` tells whether it had been watched to the end.
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoExpired() = 0;
    virtual void OnRewardedVideoClicked() = 0;
};

class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void OnInterstitialLoaded(bool isPrecache) = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
    /// Showing failed after Show returned; no closed callback follows.
    virtual void OnInterstitialShowFailed() = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialExpired() = 0;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;
    /// The SDK's own testing switch (test ads instead of real ones).
    virtual void SetTesting(bool testing) = 0;
    /// The listeners are not owned; they must outlive the SDK's use of them (null removes one).
    virtual void SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) = 0;
    virtual void SetInterstitialCallbacks(IInterstitialAdListener* listener) = 0;
    virtual void SetLogLevel(AdsLogLevel level) = 0;
    /// Starts the SDK for the ad types of `adTypes` (an or of AdType values); `listener` hears the end.
    virtual void Initialize(const std::string& appKey, int adTypes, IAdsInitializationListener* listener) = 0;
    virtual bool IsLoaded(AdType type) const = 0;
    virtual bool CanShow(AdType type) const = 0;
    /// Whether an ad of `type` may be shown for the placement `placement`.
    virtual bool CanShow(AdType type, const std::string& placement) const = 0;
    /// Shows a loaded ad of `type`; false when it could not start.
    virtual bool Show(AdType type) = 0;
    /// Whether the SDK loads the next ad of `type` by itself.
    virtual bool IsAutoCacheEnabled(AdType type) const = 0;
    /// Asks for an ad of `type` to be loaded.
    virtual void Cache(AdType type) = 0;
};

} // namespace Engine::Services
