/*
 * Holds no state of its own: installation is tracked by the async scheduler and posted actions go
 * straight to the main-thread queue.
 */
#include "engine/rx/MainThreadDispatcher.h"

#include "engine/async/MainThread.h"
#include "engine/async/Scheduler.h"

namespace Engine::Rx {

void MainThreadDispatcher::Initialize() { Async::Scheduler::Install(); }

bool MainThreadDispatcher::IsInitialized() { return Async::Scheduler::IsInstalled(); }

void MainThreadDispatcher::Post(std::function<void()> action) { Async::MainThread::Post(std::move(action)); }

} // namespace Engine::Rx
