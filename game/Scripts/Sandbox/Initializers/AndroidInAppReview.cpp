#include "Scripts/Sandbox/Initializers/AndroidInAppReview.h"

#include "engine/async/Waits.h"

namespace Sandbox::Initializers {

AndroidInAppReview::AndroidInAppReview(std::shared_ptr<Engine::Services::IStoreReview> storeReview, std::string appId)
    : _storeReview(std::move(storeReview)), _appId(std::move(appId)) {}

Engine::Async::Task<void> AndroidInAppReview::RequestInAppReview(Engine::CancellationToken token) {
    return Review(shared_from_this(), false, std::move(token));
}

Engine::Async::Task<void> AndroidInAppReview::Review(std::shared_ptr<AndroidInAppReview> self, bool force,
                                                     Engine::CancellationToken token) {
    if (!self->_reviewClient) self->_reviewClient = self->_storeReview->CreateReviewClient();
    auto request = self->_reviewClient->RequestReviewFlow();
    co_await Engine::Async::WaitUntil([request] { return request->IsDone(); }, Engine::FramePhase::Update, token);
    if (request->IsError()) {
        if (force) self->OpenStorePage();
        co_return;
    }
    self->_reviewToken = request->Token;
    auto launch = self->_reviewClient->LaunchReviewFlow(*self->_reviewToken);
    co_await Engine::Async::WaitUntil([launch] { return launch->IsDone(); }, Engine::FramePhase::Update, token);
    self->_reviewToken.reset();
    // A launch that failed opens the store page whatever `force` says.
    if (launch->IsError()) self->OpenStorePage();
}

void AndroidInAppReview::OpenStorePage() { _storeReview->OpenStorePage(_appId); }

} // namespace Sandbox::Initializers
