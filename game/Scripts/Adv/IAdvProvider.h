#pragma once
// The ad provider: the one piece that talks to the ads SDK (or, in test mode, stands in for it).
// `AdvInstaller` chooses the implementation.
#include "engine/rx/ReactiveCommand.h"

#include <functional>
#include <string>

namespace Adv {

class IAdvProvider {
public:
    virtual ~IAdvProvider() = default;
    /// Shows an interstitial; false when none could be shown (then `callback` never runs).
    virtual bool ShowInterstitial(std::function<void()> callback) = 0;
    /// Shows a rewarded ad; false when none could be shown (then `onReward` never runs).
    /// `rewardType` names what the ad pays for.
    virtual bool ShowReward(std::function<void()> onReward, const std::string& rewardType) = 0;
    virtual bool InterstitialIsLoaded() const = 0;
    virtual bool RewardIsLoaded() const = 0;
    /// Fires when an ad of either kind starts.
    virtual Engine::Rx::ReactiveCommand<>& ShowedReward() = 0;
    /// Fires when an ad closes.
    virtual Engine::Rx::ReactiveCommand<>& HidedReward() = 0;
};

} // namespace Adv
