/*
 * Runs the launch sequence as a coroutine whose task StartAsync hands to Forget, so the caller
 * gets nothing to wait on.
 */
#include "Scripts/Core/Services/LaunchInitialize.h"

#include "engine/async/Waits.h"
#include "engine/rx/MainThreadDispatcher.h"
#include "engine/tween/Tweens.h"

namespace Core::Services {

LaunchInitialize::LaunchInitialize(std::shared_ptr<ISceneLoaderService> loaderService, bool autoLaunchNextScene)
    : _loaderService(std::move(loaderService)), _autoLaunchNextScene(autoLaunchNextScene) {}

void LaunchInitialize::StartAsync(Engine::CancellationToken cancellation) { Engine::Async::Forget(Run(cancellation)); }

Engine::Async::Task<void> LaunchInitialize::Run(Engine::CancellationToken cancellation) {
    // The dispatcher and tweens are set up before the wait, so both are ready when the next scene
    // is requested.
    Engine::Rx::MainThreadDispatcher::Initialize();
    Engine::Tween::Tweens::Init();
    co_await Engine::Async::NextFrame(cancellation);
    _loaderService->LoadScene(SceneLoaderService::SANDBOX, false);
}

} // namespace Core::Services
