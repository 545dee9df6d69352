#include "Scripts/Sandbox/Initializers/IosInAppReview.h"

#include "engine/async/Waits.h"

namespace Sandbox::Initializers {

Engine::Async::Task<void> IosInAppReview::RequestInAppReview(Engine::CancellationToken token) {
    co_await Engine::Async::NextFrame(token);
}

} // namespace Sandbox::Initializers
