#include "engine/async/MainThread.h"

#include "engine/async/ExceptionBoundary.h"
#include "engine/core/EngineContext.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Async {
namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
    std::atomic<std::thread::id> mainThread{};
};

// Never destroyed: workers may still post while the process exits.
QueueState& State() {
    static auto* state = new QueueState();
    return *state;
}

/// Made in a context by its first drain: actions still queued when that context goes are dropped
/// with it, so none runs against the next one.
struct DropPendingOnTeardown {
    ~DropPendingOnTeardown() {
        auto& s = State();
        std::vector<std::function<void()>> dropped;
        std::lock_guard lock(s.mutex);
        dropped.swap(s.actions);
    }
};

} // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.actions.push_back(std::move(action));
}

bool MainThread::IsMainThread() { return State().mainThread.load() == std::this_thread::get_id(); }

void MainThread::SetMainThread() { State().mainThread.store(std::this_thread::get_id()); }

void MainThread::Drain() {
    EngineContext::Current().Get<DropPendingOnTeardown>();
    auto& s = State();
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(s.mutex);
        actions.swap(s.actions);
    }
    for (auto& action : actions) Guard(action, "main-thread action");
}

std::size_t MainThread::PendingCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.actions.size();
}

} // namespace Engine::Async
