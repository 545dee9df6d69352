/*
 * Asks for a store review after a delay and records that in the keystash, so later starts end at
 * once. StartAsync only sets Run going and does not wait for it.
 */
#include "Scripts/Sandbox/Initializers/IAPReview.h"

#include "engine/async/Waits.h"
#include "engine/services/DesktopStoreReview.h"

namespace Sandbox::Initializers {

IAPReview::IAPReview(std::shared_ptr<Core::Keystash::IKeystashManager> keystash,
                     std::shared_ptr<Settings::IStoreReviewSettings> settings,
                     std::shared_ptr<Engine::Services::IStoreReview> storeReview)
    : _keystash(std::move(keystash)), _settings(std::move(settings)), _storeReview(std::move(storeReview)) {}

std::shared_ptr<Engine::Services::IStoreReview> IAPReview::CreateStoreReview(Engine::Di::IObjectResolver& resolver) {
    // The store page options are read once, when the service is made; Run reads the delay and the
    // app id when it needs them.
    auto settings = resolver.Resolve<Settings::IStoreReviewSettings>();
    Engine::Services::DesktopStoreReviewOptions options;
    options.StorePageAddress = settings->StorePageAddress();
    options.OpenStorePages = settings->OpenStorePage();
    options.UrlOpener = settings->UrlOpener();
    return std::make_shared<Engine::Services::DesktopStoreReview>(std::move(options));
}

void IAPReview::StartAsync(Engine::CancellationToken cancellation) { Engine::Async::Forget(Run(cancellation)); }

Engine::Async::Task<void> IAPReview::Run(Engine::CancellationToken cancellation) {
    if (_keystash->GetValue<bool>(IAP_REVIEW_KEY, false)) co_return;
    // Game time on the frame step: a pause stops the wait.
    // A named wait: g++ 12 destroys temporaries of a co_await expression twice when it throws.
    auto wait = Engine::Async::Delay(_settings->ReviewDelaySeconds(), cancellation, Engine::Async::TimeKind::Game);
    // If the wait ends with an exception, the key below is not set, and a later start tries again.
    co_await wait;
    auto review = std::make_shared<AndroidInAppReview>(_storeReview, _settings->AppId());
    // The request holds its own pointer to the review object, which may therefore outlive this
    // coroutine. It is not awaited, so the key is set whatever the outcome.
    Engine::Async::Forget(review->RequestInAppReview(cancellation));
    _keystash->SetValue(IAP_REVIEW_KEY, true);
}

} // namespace Sandbox::Initializers
