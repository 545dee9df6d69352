#pragma once
// The ad service for tests: it records each request and holds the last reward until the test says how
// the ad ends (watched to the end, closed early), or refuses every request as with no ad loaded.
#include "Scripts/Adv/SimpleAdvService.h"

#include "engine/di/Implements.h"

#include <functional>
#include <string>
#include <vector>

namespace Ticket::Testing {

class ScriptedAdvService final : public Engine::Di::Implements<Adv::IAdvService> {
public:
    void RewardRequest(std::function<void()> onReward, const std::string& reward) override {
        Requests.push_back(reward);
        if (NoFill) return;
        _pending = std::move(onReward);
    }
    void InterstitialRequest(std::function<void()>) override { ++Interstitials; }

    /// The ad was watched to the end: the reward is paid once.
    void Finish() {
        auto reward = std::move(_pending);
        _pending = nullptr;
        if (reward) reward();
    }
    /// The ad was closed before its end: nothing is paid.
    void CloseEarly() { _pending = nullptr; }
    bool HasPending() const { return static_cast<bool>(_pending); }

    /// Every reward meta asked for, in order.
    std::vector<std::string> Requests;
    int Interstitials = 0;
    /// No ad is available: requests are recorded and dropped.
    bool NoFill = false;

private:
    std::function<void()> _pending;
};

} // namespace Ticket::Testing
