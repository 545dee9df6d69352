#pragma once
// The other store's in-app review: its request waits one frame and completes. Nothing creates it.
#include "Scripts/Sandbox/Initializers/AndroidInAppReview.h"

namespace Sandbox::Initializers {

class IosInAppReview final : public IInAppReview {
public:
    Engine::Async::Task<void> RequestInAppReview(Engine::CancellationToken token) override;
};

} // namespace Sandbox::Initializers
