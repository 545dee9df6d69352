#pragma once
// An analytics adapter for tests: records every event it is given, in order. Register it with
// `.AsImplementedInterfaces().As<IAnalyticAdapter>()` (or as an instance under IAnalyticAdapter), since the
// service collects the base adapter interface.
#include "Scripts/Analytic/IAnalyticAdapter.h"

#include "engine/di/Implements.h"

#include <string>
#include <vector>

namespace Analytic {

class RecordingAnalyticAdapter final : public Engine::Di::Implements<IProgressionAnalyticAdapter> {
public:
    struct Progression {
        ProgressionEventStatus Status;
        std::string Progression01;
        std::string Progression02;
        bool operator==(const Progression&) const = default;
    };

    void Send(const std::string& args) override { Events.push_back(args); }
    void SendProgression(ProgressionEventStatus status, const std::string& progression01) override {
        Progressions.push_back({status, progression01, {}});
    }
    void SendProgression(ProgressionEventStatus status, const std::string& progression01,
                         const std::string& progression02) override {
        Progressions.push_back({status, progression01, progression02});
    }

    /// The design events received, in order.
    std::vector<std::string> Events;
    std::vector<Progression> Progressions;
};

} // namespace Analytic
