#pragma once
// The analytics SDK as the game sees it: design and progression events, plus the tracking-authorisation
// question that some platforms ask before the SDK may start. Implementations: JsonlAnalyticsSdk (desktop,
// one JSON line per event) and the recording one of the test support.
//
// Every call is made on the main thread. No call throws: an SDK that cannot deliver an event logs it and
// drops it, so analytics never breaks the game flow that sent the event.
#include <functional>
#include <string>

namespace Engine::Services {

/// The SDK's progression statuses.
enum class AnalyticsProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

/// The answers to the tracking-authorisation question.
enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    /// Starts the SDK. Events sent before this are kept and delivered, unchanged and in order, when it starts.
    virtual void Initialize() = 0;
    /// Whether the SDK must ask for tracking authorisation before Initialize (true on an iPhone).
    virtual bool NeedsTrackingAuthorization() const = 0;
    /// Asks for tracking authorisation; `onAnswer` gets the answer on the main thread.
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)> onAnswer) = 0;
    /// A design event with the text `eventId`.
    virtual void DesignEvent(const std::string& eventId) = 0;
    /// A progression event with one progression text.
    virtual void ProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01) = 0;
    /// A progression event with two progression texts.
    virtual void ProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                                  const std::string& progression02) = 0;
};

} // namespace Engine::Services
