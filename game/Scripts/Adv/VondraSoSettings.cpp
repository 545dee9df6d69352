/*
 * Holds the values that content fills in through Reflect and folds the four ad type switches into
 * the one mask the SDK is started with.
 */
#include "Scripts/Adv/VondraSoSettings.h"

#include "engine/scene/FieldTraits.h"

namespace Adv {

int VondraSoSettings::AdIntValue() const {
    using Engine::Services::AdType;
    int mask = 0;
    // Each type has its own bit, so the order does not matter: interstitial and rewarded video
    // give 1 | 4 = 5, and no switch gives 0.
    if (_interstitial) mask |= static_cast<int>(AdType::Interstitial);
    if (_banner) mask |= static_cast<int>(AdType::Banner);
    if (_rewardVideo) mask |= static_cast<int>(AdType::RewardedVideo);
    if (_mrec) mask |= static_cast<int>(AdType::Mrec);
    return mask;
}

void VondraSoSettings::Reflect(Engine::TypeBuilder<VondraSoSettings>& b) {
    // These strings tie content to the members, so renaming one cuts existing content off from its
    // value.
    b.Field("ApiKeyAndroid", &VondraSoSettings::_apiKeyAndroid)
        .Field("ApiKeyIos", &VondraSoSettings::_apiKeyIos)
        .Field("interstitial", &VondraSoSettings::_interstitial)
        .Field("banner", &VondraSoSettings::_banner)
        .Field("rewardVideo", &VondraSoSettings::_rewardVideo)
        .Field("mrec", &VondraSoSettings::_mrec)
        .Field("LogLevel", &VondraSoSettings::_logLevel)
        .Field("IsTestMode", &VondraSoSettings::_isTestMode);
}

} // namespace Adv
