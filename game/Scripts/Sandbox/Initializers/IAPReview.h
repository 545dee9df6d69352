#pragma once
// The one-time store review prompt: once per installation, after two minutes of play in the play scene,
// it asks the store's review service for its rating dialog. The flag "iap_review" is written as soon as
// the request starts, so no later scene or run asks again, even when the dialog did not show. A scope
// that ends during the wait cancels it without writing the flag; the next scope waits anew.
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "Scripts/Sandbox/Initializers/AndroidInAppReview.h"
#include "Scripts/Settings/StoreReviewSettings.h"

#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

#include <memory>

namespace Sandbox::Initializers {

class IAPReview final : public Engine::Di::Implements<Engine::Di::IAsyncStartable> {
public:
    /// Persistent bool, default false, true once the review has been requested.
    static constexpr const char* IAP_REVIEW_KEY = "iap_review";

    IAPReview(std::shared_ptr<Core::Keystash::IKeystashManager> keystash,
              std::shared_ptr<Settings::IStoreReviewSettings> settings,
              std::shared_ptr<Engine::Services::IStoreReview> storeReview);

    /// The desktop review service and store page, configured by the scope's review settings.
    static std::shared_ptr<Engine::Services::IStoreReview> CreateStoreReview(Engine::Di::IObjectResolver& resolver);

    /// Starts the wait; `cancellation` ends with the sandbox scope.
    void StartAsync(Engine::CancellationToken cancellation) override;

private:
    Engine::Async::Task<void> Run(Engine::CancellationToken cancellation);

    std::shared_ptr<Core::Keystash::IKeystashManager> _keystash;
    std::shared_ptr<Settings::IStoreReviewSettings> _settings;
    std::shared_ptr<Engine::Services::IStoreReview> _storeReview;
};

} // namespace Sandbox::Initializers
