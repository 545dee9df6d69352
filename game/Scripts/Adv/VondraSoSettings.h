#pragma once
// The ads SDK's settings: the app keys, which ad types to start, the SDK's log level and its testing
// switch. Content supplies every value; the testing switch is off unless content turns it on.
#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"
#include "engine/services/AdsSdk.h"

#include <string>

namespace Adv {

class IVondraSettings {
public:
    virtual ~IVondraSettings() = default;
    /// The SDK app key used on start.
    virtual const std::string& ApiKeyAndroid() const = 0;
    virtual const std::string& ApiKeyIos() const = 0;
    /// The mask of ad types to start: interstitial 1, banner 2, rewarded video 4, mrec 8.
    virtual int AdIntValue() const = 0;
    virtual Engine::Services::AdsLogLevel LogLevel() const = 0;
    /// The SDK's testing switch.
    virtual bool IsTestMode() const = 0;
};

class VondraSoSettings final : public Engine::Asset, public Engine::Di::Implements<IVondraSettings> {
public:
    const std::string& ApiKeyAndroid() const override { return _apiKeyAndroid; }
    const std::string& ApiKeyIos() const override { return _apiKeyIos; }
    int AdIntValue() const override;
    Engine::Services::AdsLogLevel LogLevel() const override { return _logLevel; }
    bool IsTestMode() const override { return _isTestMode; }

    static void Reflect(Engine::TypeBuilder<VondraSoSettings>& b);

private:
    std::string _apiKeyAndroid;
    std::string _apiKeyIos;
    bool _interstitial = false;
    bool _banner = false;
    bool _rewardVideo = false;
    bool _mrec = false;
    Engine::Services::AdsLogLevel _logLevel = Engine::Services::AdsLogLevel::None;
    bool _isTestMode = false;
};

} // namespace Adv
