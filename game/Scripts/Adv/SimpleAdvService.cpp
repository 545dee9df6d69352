/*
 * Passes each request straight to the provider and keeps no state between requests.
 */
#include "Scripts/Adv/SimpleAdvService.h"

#include "Scripts/Adv/IAdvProvider.h"

#include "engine/core/Errors.h"

namespace Adv {

SimpleAdvService::SimpleAdvService(std::shared_ptr<IAdvProvider> provider) : _provider(std::move(provider)) {
    if (!_provider) throw Engine::ArgumentNullException("provider");
}

void SimpleAdvService::RewardRequest(std::function<void()> onReward, const std::string& reward) {
    // The provider's result is not passed on: after a refusal the caller's callback simply never
    // runs.
    _provider->ShowReward(std::move(onReward), reward);
}

void SimpleAdvService::InterstitialRequest(std::function<void()> onComplete) {
    _provider->ShowInterstitial(std::move(onComplete));
}

} // namespace Adv
