#pragma once
// An ads SDK for tests: its fill and show outcome are set by the test, every call is written to a
// journal, and the test makes the listener callbacks itself, on the calling thread or on a worker.
#include "engine/services/AdsSdk.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Support {

class ScriptedAdsSdk final : public Engine::Services::IAdsSdk {
public:
    /// Whether an ad of each kind is loaded (fill); failed loads leave it false.
    bool Fill = true;
    /// What Show answers when an ad is loaded.
    bool ShowSucceeds = true;
    bool AutoCache = false;
    /// Every call, in order ("Show 4", "Cache 1", "Initialize key 5", ...).
    std::vector<std::string> Journal;
    bool Testing = false;
    Engine::Services::IRewardedVideoAdListener* Rewarded = nullptr;
    Engine::Services::IInterstitialAdListener* Interstitial = nullptr;

    void SetTesting(bool testing) override { Testing = testing; }
    void SetRewardedVideoCallbacks(Engine::Services::IRewardedVideoAdListener* l) override { Rewarded = l; }
    void SetInterstitialCallbacks(Engine::Services::IInterstitialAdListener* l) override { Interstitial = l; }
    void SetLogLevel(Engine::Services::AdsLogLevel) override {}
    void Initialize(const std::string& appKey, int adTypes, Engine::Services::IAdsInitializationListener*) override {
        Journal.push_back("Initialize " + appKey + " " + std::to_string(adTypes));
    }
    bool IsLoaded(Engine::Services::AdType) const override { return Fill; }
    bool CanShow(Engine::Services::AdType) const override { return Fill; }
    bool CanShow(Engine::Services::AdType, const std::string&) const override { return Fill; }
    bool Show(Engine::Services::AdType type) override {
        Journal.push_back("Show " + std::to_string(static_cast<int>(type)));
        return ShowSucceeds;
    }
    bool IsAutoCacheEnabled(Engine::Services::AdType) const override { return AutoCache; }
    void Cache(Engine::Services::AdType type) override {
        Journal.push_back("Cache " + std::to_string(static_cast<int>(type)));
    }

    /// The thread the Emit calls run on.
    enum class On { Caller, Worker };

    void EmitFinished(On on = On::Caller) {
        Run(on, [this] { Rewarded->OnRewardedVideoFinished(1, "default"); });
    }
    void EmitClosed(bool finished, On on = On::Caller) {
        Run(on, [this, finished] { Rewarded->OnRewardedVideoClosed(finished); });
    }
    void EmitShowFailed(On on = On::Caller) {
        Run(on, [this] { Rewarded->OnRewardedVideoShowFailed(); });
    }
    void EmitInterstitialClosed(On on = On::Caller) {
        Run(on, [this] { Interstitial->OnInterstitialClosed(); });
    }
    void EmitInterstitialShowFailed(On on = On::Caller) {
        Run(on, [this] { Interstitial->OnInterstitialShowFailed(); });
    }

private:
    static void Run(On on, const std::function<void()>& call) {
        if (on == On::Caller) {
            call();
            return;
        }
        std::thread worker(call);
        worker.join();
    }
};

} // namespace Support
