/*
 * Completes a review request after a one-frame wait that carries the caller's token, without
 * asking for a rating dialog.
 */
#include "Scripts/Sandbox/Initializers/IosInAppReview.h"

#include "engine/async/Waits.h"

namespace Sandbox::Initializers {

Engine::Async::Task<void> IosInAppReview::RequestInAppReview(Engine::CancellationToken token) {
    auto wait = Engine::Async::NextFrame(token);
    co_await wait;
}

} // namespace Sandbox::Initializers
