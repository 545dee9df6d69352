#pragma once
// An analytics SDK for tests: records every call in order, with the SDK's state at that moment. The
// tracking-authorisation question can be required and is answered by the test.
#include "engine/services/AnalyticsSdk.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class RecordingAnalyticsSdk final : public Engine::Services::IAnalyticsSdk {
public:
    /// One call: "initialize", "design <text>", "progression <status> <texts...>", "authorization".
    std::vector<std::string> Calls;
    bool Initialized = false;
    /// Whether the SDK asks for tracking authorisation before it may start.
    bool AsksForTracking = false;
    /// The pending answer callback of RequestTrackingAuthorization.
    std::function<void(Engine::Services::TrackingAuthorizationStatus)> PendingAnswer;
    /// When set, every event call throws after recording.
    bool ThrowOnEvent = false;

    void Initialize() override {
        Calls.push_back("initialize");
        Initialized = true;
    }
    bool NeedsTrackingAuthorization() const override { return AsksForTracking; }
    void
    RequestTrackingAuthorization(std::function<void(Engine::Services::TrackingAuthorizationStatus)> onAnswer) override {
        Calls.push_back("authorization");
        PendingAnswer = std::move(onAnswer);
    }
    void DesignEvent(const std::string& eventId) override { Record("design " + eventId); }
    void ProgressionEvent(Engine::Services::AnalyticsProgressionStatus status, const std::string& p1) override {
        Record("progression " + std::to_string(static_cast<int>(status)) + " " + p1);
    }
    void ProgressionEvent(Engine::Services::AnalyticsProgressionStatus status, const std::string& p1,
                          const std::string& p2) override {
        Record("progression " + std::to_string(static_cast<int>(status)) + " " + p1 + " " + p2);
    }

private:
    void Record(std::string call) {
        Calls.push_back(std::move(call));
        if (ThrowOnEvent) throw std::runtime_error("analytics back end is down");
    }
};
