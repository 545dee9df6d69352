#pragma once
// The store's in-app review: asks the review service for a flow, launches it, and opens the game's
// store page when the dialog cannot be shown.
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/services/StoreReview.h"

#include <memory>
#include <optional>
#include <string>

namespace Sandbox::Initializers {

class IInAppReview {
public:
    virtual ~IInAppReview() = default;
    /// Runs one review request; ends when the dialog closed, failed or `token` was cancelled.
    virtual Engine::Async::Task<void> RequestInAppReview(Engine::CancellationToken token) = 0;
};

class AndroidInAppReview final : public IInAppReview, public std::enable_shared_from_this<AndroidInAppReview> {
public:
    /// `storeReview`: the platform's review service; `appId`: the game's identifier in the store.
    AndroidInAppReview(std::shared_ptr<Engine::Services::IStoreReview> storeReview, std::string appId);

    /// A review without force: a failed flow request does nothing visible. Call on an object owned by a
    /// shared_ptr; the request keeps it alive until it ends.
    Engine::Async::Task<void> RequestInAppReview(Engine::CancellationToken token) override;

private:
    static Engine::Async::Task<void> Review(std::shared_ptr<AndroidInAppReview> self, bool force,
                                            Engine::CancellationToken token);
    void OpenStorePage();

    std::shared_ptr<Engine::Services::IStoreReview> _storeReview;
    std::string _appId;
    /// The review service's client, made on first use.
    std::shared_ptr<Engine::Services::IReviewClient> _reviewClient;
    /// The token of the running request's granted flow.
    std::optional<Engine::Services::ReviewToken> _reviewToken;
};

} // namespace Sandbox::Initializers
