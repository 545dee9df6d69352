/*
 * Shows the store's review dialog in two steps: it requests a flow, then launches it with the
 * token that the request granted. Each step is polled in the update phase of the frames until it
 * is done. The client is kept for later requests, while a token serves a single launch.
 */
#include "Scripts/Sandbox/Initializers/AndroidInAppReview.h"

#include "engine/async/Waits.h"

#include <functional>

namespace Sandbox::Initializers {

AndroidInAppReview::AndroidInAppReview(std::shared_ptr<Engine::Services::IStoreReview> storeReview, std::string appId)
    : _storeReview(std::move(storeReview)), _appId(std::move(appId)) {}

Engine::Async::Task<void> AndroidInAppReview::RequestInAppReview(Engine::CancellationToken token) {
    return Review(shared_from_this(), false, std::move(token));
}

// Static with the owner as a parameter, because a member coroutine would hold only a bare `this`,
// which does not keep the object alive.
Engine::Async::Task<void> AndroidInAppReview::Review(std::shared_ptr<AndroidInAppReview> self, bool force,
                                                     Engine::CancellationToken token) {
    if (!self->_reviewClient) self->_reviewClient = self->_storeReview->CreateReviewClient();
    auto request = self->_reviewClient->RequestReviewFlow();
    // Each wait is a named local: g++ 12 destroys temporaries of a co_await expression twice when it throws.
    std::function<bool()> requestDone = [request] { return request->IsDone(); };
    auto requestWait = Engine::Async::WaitUntil(requestDone, Engine::FramePhase::Update, token);
    co_await requestWait;
    if (request->IsError()) {
        if (force) self->OpenStorePage();
        co_return;
    }
    self->_reviewToken = request->Token;
    auto launch = self->_reviewClient->LaunchReviewFlow(*self->_reviewToken);
    std::function<bool()> launchDone = [launch] { return launch->IsDone(); };
    auto launchWait = Engine::Async::WaitUntil(launchDone, Engine::FramePhase::Update, token);
    co_await launchWait;
    // Dropped before the error test, so a failed launch leaves no used token behind either.
    self->_reviewToken.reset();
    // A launch that failed opens the store page whatever `force` says.
    if (launch->IsError()) self->OpenStorePage();
}

void AndroidInAppReview::OpenStorePage() { _storeReview->OpenStorePage(_appId); }

} // namespace Sandbox::Initializers
