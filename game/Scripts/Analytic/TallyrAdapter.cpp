/*
 * Passes the game's events to the SDK, translating progression statuses through a table that Start
 * fills. Start either initializes the SDK at once or leaves that to the authorization callback.
 * Every SDK call runs inside a Guard, and Convert is called within it too.
 */
#include "Scripts/Analytic/TallyrAdapter.h"

#include "engine/async/ExceptionBoundary.h"

namespace Analytic {

using Engine::Services::AnalyticsProgressionStatus;

TallyrAdapter::TallyrAdapter(std::shared_ptr<Engine::Services::IAnalyticsSdk> sdk) : _sdk(std::move(sdk)) {}

void TallyrAdapter::Start() {
    Engine::Async::Guard(
        [&] {
            // The callback captures a plain this, so the adapter has to outlive the authorization
            // request. The callback has a Guard of its own because it may run after this one has
            // returned.
            if (_sdk->NeedsTrackingAuthorization())
                _sdk->RequestTrackingAuthorization([this](auto status) { OnTrackingAuthorization(status); });
            else _sdk->Initialize();
        },
        "TallyrAdapter.Start");
    // Filled outside the Guard, so the table is complete even when starting the SDK fails.
    _convert = {{ProgressionEventStatus::Undefined, AnalyticsProgressionStatus::Undefined},
                {ProgressionEventStatus::Start, AnalyticsProgressionStatus::Start},
                {ProgressionEventStatus::Complete, AnalyticsProgressionStatus::Complete},
                {ProgressionEventStatus::Fail, AnalyticsProgressionStatus::Fail}};
}

void TallyrAdapter::OnTrackingAuthorization(Engine::Services::TrackingAuthorizationStatus) {
    // Not determined, restricted, denied and authorised all start the SDK; it limits its own tracking.
    Engine::Async::Guard([&] { _sdk->Initialize(); }, "TallyrAdapter.OnTrackingAuthorization");
}

void TallyrAdapter::Send(const std::string& args) {
    Engine::Async::Guard([&] { _sdk->DesignEvent(args); }, "TallyrAdapter.Send");
}

void TallyrAdapter::SendProgression(ProgressionEventStatus status, const std::string& progression01) {
    Engine::Async::Guard([&] { _sdk->ProgressionEvent(Convert(status), progression01); },
                         "TallyrAdapter.SendProgression");
}

void TallyrAdapter::SendProgression(ProgressionEventStatus status, const std::string& progression01,
                                    const std::string& progression02) {
    Engine::Async::Guard([&] { _sdk->ProgressionEvent(Convert(status), progression01, progression02); },
                         "TallyrAdapter.SendProgression");
}

AnalyticsProgressionStatus TallyrAdapter::Convert(ProgressionEventStatus status) const {
    // Before the start phase fills the table the statuses map by name all the same.
    auto it = _convert.find(status);
    // The fallback carries the number over: Complete, 2, becomes the SDK status whose value is 2.
    // It agrees with the table only while both enums number their statuses alike, so a status
    // added to one needs the same value in the other.
    return it != _convert.end() ? it->second : static_cast<AnalyticsProgressionStatus>(status);
}

} // namespace Analytic
