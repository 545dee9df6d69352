#pragma once
// The store review prompt's settings: when it is asked, the application's store identity and how the
// desktop opens a store page.
#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <string>

namespace Settings {

class IStoreReviewSettings {
public:
    virtual ~IStoreReviewSettings() = default;
    /// Seconds of play (game time) before the review is asked for.
    virtual double ReviewDelaySeconds() const = 0;
    /// The application's identifier in the store.
    virtual const std::string& AppId() const = 0;
    /// The store page address up to the identifier, which is appended percent-encoded.
    virtual const std::string& StorePageAddress() const = 0;
    /// Whether opening the store page starts the desktop's URL opener (otherwise it is only logged).
    virtual bool OpenStorePage() const = 0;
    /// The desktop's URL opener program.
    virtual const std::string& UrlOpener() const = 0;
};

class StoreReviewSettings final : public Engine::Asset, public Engine::Di::Implements<IStoreReviewSettings> {
public:
    double ReviewDelaySeconds() const override { return _reviewDelaySeconds; }
    const std::string& AppId() const override { return _appId; }
    const std::string& StorePageAddress() const override { return _storePageAddress; }
    bool OpenStorePage() const override { return _openStorePage; }
    const std::string& UrlOpener() const override { return _urlOpener; }

    static void Reflect(Engine::TypeBuilder<StoreReviewSettings>& b);
    /// A negative delay, an empty application id, an address without a scheme or an empty opener is an error.
    static void Check(const StoreReviewSettings& settings, Engine::ILoadContext& ctx);

private:
    double _reviewDelaySeconds = 120.0;
    std::string _appId;
    std::string _storePageAddress;
    bool _openStorePage = false;
    std::string _urlOpener = "xdg-open";
};

} // namespace Settings
