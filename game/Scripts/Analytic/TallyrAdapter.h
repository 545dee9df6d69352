#pragma once
// The analytics adapter in use: forwards design and progression events to the analytics SDK.
//
// At the start phase it starts the SDK, first asking for tracking authorisation where the platform wants it
// (every answer starts the SDK). Events sent before the SDK starts are handed over unchanged; the SDK keeps
// them until it starts. A failing SDK call is logged and the event dropped: this adapter never throws.
#include "Scripts/Analytic/IAnalyticAdapter.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/services/AnalyticsSdk.h"

#include <map>
#include <memory>
#include <string>

namespace Analytic {

class TallyrAdapter final : public Engine::Di::Implements<IProgressionAnalyticAdapter, Engine::Di::IStartable> {
public:
    explicit TallyrAdapter(std::shared_ptr<Engine::Services::IAnalyticsSdk> sdk);

    void Start() override;
    void Send(const std::string& args) override;
    void SendProgression(ProgressionEventStatus status, const std::string& progression01) override;
    void SendProgression(ProgressionEventStatus status, const std::string& progression01,
                         const std::string& progression02) override;

private:
    void OnTrackingAuthorization(Engine::Services::TrackingAuthorizationStatus status);
    Engine::Services::AnalyticsProgressionStatus Convert(ProgressionEventStatus status) const;

    std::shared_ptr<Engine::Services::IAnalyticsSdk> _sdk;
    std::map<ProgressionEventStatus, Engine::Services::AnalyticsProgressionStatus> _convert;
};

} // namespace Analytic
