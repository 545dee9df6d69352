#pragma once
// The game's analytics entry: every event goes to every registered adapter, in registration order.
//
// An adapter that throws is logged and skipped; the adapters after it still get the event and the caller
// never sees the error, so a failing analytics back end cannot undo or interrupt a ticket spend or an ad.
#include "Scripts/Analytic/IAnalyticAdapter.h"

#include "engine/di/Implements.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Analytic {

class IAnalyticService {
public:
    virtual ~IAnalyticService() = default;
    /// Sends the design event `args` to every adapter.
    virtual void SendEvent(const std::string& args) = 0;
    /// Sends a progression event to every progression adapter.
    virtual void SendProgression(ProgressionEventStatus status, const std::string& progression01) = 0;
    virtual void SendProgression(ProgressionEventStatus status, const std::string& progression01,
                                 const std::string& progression02) = 0;

    /// Stores `adapter` under the type T (replacing what T held).
    template <class T>
    void AddAdapter(std::shared_ptr<T> adapter) {
        StoreAdapter(typeid(T), std::move(adapter));
    }
    /// Stores `adapter` under the key type TKey.
    template <class T, class TKey>
    void AddAdapter(std::shared_ptr<T> adapter) {
        StoreAdapter(typeid(TKey), std::move(adapter));
    }
    /// The adapter stored under T; false (and `adapter` null) when none is.
    template <class T>
    bool TryGetAdapter(std::shared_ptr<T>& adapter) {
        adapter = std::dynamic_pointer_cast<T>(FindAdapter(typeid(T)));
        return adapter != nullptr;
    }

protected:
    virtual void StoreAdapter(std::type_index key, std::shared_ptr<IAnalyticAdapter> adapter) = 0;
    virtual std::shared_ptr<IAnalyticAdapter> FindAdapter(std::type_index key) const = 0;
};

class AnalyticService final : public Engine::Di::Implements<IAnalyticService> {
public:
    /// `analyticAdapters`: every registered adapter, in registration order.
    explicit AnalyticService(std::vector<std::shared_ptr<IAnalyticAdapter>> analyticAdapters);

    void SendEvent(const std::string& args) override;
    void SendProgression(ProgressionEventStatus status, const std::string& progression01) override;
    void SendProgression(ProgressionEventStatus status, const std::string& progression01,
                         const std::string& progression02) override;

protected:
    void StoreAdapter(std::type_index key, std::shared_ptr<IAnalyticAdapter> adapter) override;
    std::shared_ptr<IAnalyticAdapter> FindAdapter(std::type_index key) const override;

private:
    std::vector<std::shared_ptr<IAnalyticAdapter>> _analyticAdapters;
    std::vector<std::shared_ptr<IProgressionAnalyticAdapter>> _progressionAnalytics;
    std::unordered_map<std::type_index, std::shared_ptr<IAnalyticAdapter>> _adapters;
};

} // namespace Analytic
