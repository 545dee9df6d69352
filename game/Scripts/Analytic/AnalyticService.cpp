/*
 * Fans each event out with a separate Guard call per adapter, inside the loop, so that a throw
 * ends that adapter's turn and not the loop. Progression events use a second list, picked out by
 * type in the constructor. The keyed map behind StoreAdapter and FindAdapter is apart from both
 * lists: storing an adapter there does not make it receive events.
 */
#include "Scripts/Analytic/AnalyticService.h"

#include "engine/async/ExceptionBoundary.h"

namespace Analytic {

AnalyticService::AnalyticService(std::vector<std::shared_ptr<IAnalyticAdapter>> analyticAdapters)
    : _analyticAdapters(std::move(analyticAdapters)) {
    _progressionAnalytics.reserve(3);
    // The cast gives null for an adapter without progression support, such as
    // DebugAnalyticAdapter, which then gets design events only.
    for (const auto& adapter : _analyticAdapters)
        if (auto progression = std::dynamic_pointer_cast<IProgressionAnalyticAdapter>(adapter))
            _progressionAnalytics.push_back(std::move(progression));
}

void AnalyticService::SendEvent(const std::string& args) {
    for (const auto& adapter : _analyticAdapters)
        Engine::Async::Guard([&] { adapter->Send(args); }, "AnalyticService.SendEvent");
}

void AnalyticService::SendProgression(ProgressionEventStatus status, const std::string& progression01) {
    for (const auto& adapter : _progressionAnalytics)
        Engine::Async::Guard([&] { adapter->SendProgression(status, progression01); },
                             "AnalyticService.SendProgression");
}

void AnalyticService::SendProgression(ProgressionEventStatus status, const std::string& progression01,
                                      const std::string& progression02) {
    for (const auto& adapter : _progressionAnalytics)
        Engine::Async::Guard([&] { adapter->SendProgression(status, progression01, progression02); },
                             "AnalyticService.SendProgression");
}

void AnalyticService::StoreAdapter(std::type_index key, std::shared_ptr<IAnalyticAdapter> adapter) {
    _adapters[key] = std::move(adapter);
}

// Looks up with find because operator[] would insert an empty entry for an unknown key.
std::shared_ptr<IAnalyticAdapter> AnalyticService::FindAdapter(std::type_index key) const {
    auto it = _adapters.find(key);
    return it == _adapters.end() ? nullptr : it->second;
}

} // namespace Analytic
