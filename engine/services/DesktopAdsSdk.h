#pragma once
// The desktop stand-in for the ads SDK. An ad "loads" as soon as it is asked for (Initialize for the
// types of its mask, Cache, or the automatic re-cache after a show) unless the settings say there is no
// fill. Show puts a full-screen overlay on a top-most canvas of its own: "Advertisement", a countdown of
// whole seconds and a close button. The countdown runs in real time (an ad pauses game time); when it
// ends a rewarded video reports finished and then closed(true); the close button ends the ad early
// (closed(false) for a rewarded video). Every listener callback is made on the SDK's own worker
// thread, in order, as a real SDK's are, so listeners must hand their work to the main thread.
#include "engine/services/AdsSdk.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace Engine::Services {

struct DesktopAdsSettings {
    /// Length of the countdown of one ad, in seconds of real time.
    float AdSeconds = 5;
    /// Whether asking for an ad loads one (false: every load fails).
    bool Fill = true;
    /// Whether the next ad of a type is loaded by itself after one was shown.
    bool AutoCache = true;
};

class DesktopAdsSdk final : public IAdsSdk {
public:
    explicit DesktopAdsSdk(DesktopAdsSettings settings = {});
    /// Removes an overlay still on screen and stops the worker (callbacks not yet made are dropped).
    ~DesktopAdsSdk() override;
    DesktopAdsSdk(const DesktopAdsSdk&) = delete;
    DesktopAdsSdk& operator=(const DesktopAdsSdk&) = delete;

    void SetTesting(bool testing) override;
    void SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) override;
    void SetInterstitialCallbacks(IInterstitialAdListener* listener) override;
    void SetLogLevel(AdsLogLevel level) override;
    void Initialize(const std::string& appKey, int adTypes, IAdsInitializationListener* listener) override;
    bool IsLoaded(AdType type) const override;
    bool CanShow(AdType type) const override;
    bool CanShow(AdType type, const std::string& placement) const override;
    bool Show(AdType type) override;
    bool IsAutoCacheEnabled(AdType type) const override;
    void Cache(AdType type) override;

    /// Whether the testing switch is on.
    bool Testing() const;
    /// Whether an ad overlay is on screen.
    bool IsShowing() const;
    /// The overlay's close button, or null while no ad shows (for tests and scripted sessions).
    GameObject* CloseButton() const;
    /// The overlay's countdown label text ("" while no ad shows).
    std::string CountdownText() const;
    /// Waits until every callback queued so far has been made (tests).
    void WaitForCallbacks() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Engine::Services
