#pragma once
// The reactive library's tie to the frame loop. Rx timers run on the async scheduler, so initialising
// the dispatcher installs that scheduler (which also drains the main-thread queue at frame start).
#include <functional>

namespace Engine::Rx {

class MainThreadDispatcher {
public:
    /// Hooks timers and the main-thread queue into the frame loop; idempotent. Called at launch.
    static void Initialize();
    static bool IsInitialized();
    /// Runs `action` on the main thread at the next frame start; callable from any thread.
    static void Post(std::function<void()> action);
};

} // namespace Engine::Rx
