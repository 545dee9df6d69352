#pragma once
// The app store's in-app review service as the game sees it. A review is two asynchronous calls, each
// answered through a ReviewOperation that the caller polls once per frame: first ask for a review flow,
// which grants a token, then launch the flow with that token. What the dialog shows, and whether the
// player rated, is the service's own business: a launch only reports that the flow ended, or an error.
// When the dialog cannot be used, the game opens its page in the store instead.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Services {

/// The answer to one asynchronous review call; pending until the service completes or fails it.
class ReviewOperation {
public:
    bool IsDone() const { return _done; }
    bool IsError() const { return _done && !_error.empty(); }
    /// The service's error text; empty unless IsError.
    const std::string& Error() const { return _error; }

    /// Ends the operation well; a second Complete or Fail is ignored.
    void Complete() { _done = true; }
    /// Ends the operation with `error` (a non-empty text).
    void Fail(std::string error) {
        if (_done) return;
        _error = error.empty() ? "error" : std::move(error);
        _done = true;
    }

private:
    bool _done = false;
    std::string _error;
};

/// A granted review flow, the permission to launch it once.
struct ReviewToken {
    std::uint64_t Id = 0;
    bool operator==(const ReviewToken&) const = default;
};

/// The answer to a review-flow request: the token, once it completes without an error.
class ReviewFlowRequest final : public ReviewOperation {
public:
    ReviewToken Token;
    void Grant(ReviewToken token) {
        if (IsDone()) return;
        Token = token;
        Complete();
    }
};

/// A client of the review service.
class IReviewClient {
public:
    virtual ~IReviewClient() = default;
    /// Asks the service for a review flow.
    virtual std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() = 0;
    /// Shows the review dialog of a granted flow; ends when the dialog closes.
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewToken& token) = 0;
};

/// The platform's review service and store.
class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    /// A new client of the review service.
    virtual std::shared_ptr<IReviewClient> CreateReviewClient() = 0;
    /// Opens the store's page of the application `appId`.
    virtual void OpenStorePage(const std::string& appId) = 0;
};

} // namespace Engine::Services
