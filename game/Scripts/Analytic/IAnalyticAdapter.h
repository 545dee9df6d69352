#pragma once
// The receivers of the game's analytics events.
#include <string>

namespace Analytic {

enum class ProgressionEventStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

/// Takes design events.
class IAnalyticAdapter {
public:
    virtual ~IAnalyticAdapter() = default;
    /// Sends the design event `args`.
    virtual void Send(const std::string& args) = 0;
};

/// An adapter that also takes progression events.
class IProgressionAnalyticAdapter : public IAnalyticAdapter {
public:
    virtual void SendProgression(ProgressionEventStatus status, const std::string& progression01) = 0;
    virtual void SendProgression(ProgressionEventStatus status, const std::string& progression01,
                                 const std::string& progression02) = 0;
};

/// An adapter that drops every event.
class DebugAnalyticAdapter final : public IAnalyticAdapter {
public:
    void Send(const std::string&) override {}
};

} // namespace Analytic
