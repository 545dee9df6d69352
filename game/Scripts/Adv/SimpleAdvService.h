#pragma once
// The game's entry to ads: rewarded ads that the player asks for and interstitials that the game asks
// for. The service forwards every request to the ad provider; a caller learns of a watched rewarded ad
// only through its reward callback.
#include "engine/di/Implements.h"

#include <functional>
#include <memory>
#include <string>

namespace Adv {

class IAdvProvider;

class IAdvService {
public:
    virtual ~IAdvService() = default;
    /// Asks for a rewarded ad; `onReward` runs on the main thread once, when the ad was watched to
    /// the end. `reward` names what the ad pays for ("TicketWatched", "Take supply:" + item name).
    virtual void RewardRequest(std::function<void()> onReward, const std::string& reward) = 0;
    /// Asks for an interstitial; `onComplete` (may be empty) runs on the main thread when it closes.
    virtual void InterstitialRequest(std::function<void()> onComplete) = 0;
};

class SimpleAdvService final : public Engine::Di::Implements<IAdvService> {
public:
    explicit SimpleAdvService(std::shared_ptr<IAdvProvider> provider);

    void RewardRequest(std::function<void()> onReward, const std::string& reward) override;
    void InterstitialRequest(std::function<void()> onComplete) override;

private:
    std::shared_ptr<IAdvProvider> _provider;
};

} // namespace Adv
