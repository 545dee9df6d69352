#pragma once
// The launch scene's one entry point: starts the reactive dispatcher and the tweens, waits a frame
// and replaces the launch scene by the play scene.
#include "Scripts/Core/Services/SceneLoaderService.h"

#include "engine/async/Task.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

#include <memory>

namespace Core::Services {

class LaunchInitialize final : public Engine::Di::Implements<Engine::Di::IAsyncStartable> {
public:
    LaunchInitialize(std::shared_ptr<ISceneLoaderService> loaderService, bool autoLaunchNextScene);

    void StartAsync(Engine::CancellationToken cancellation) override;
    /// The routine itself; a failure ends it without loading a scene.
    Engine::Async::Task<void> Run(Engine::CancellationToken cancellation);

private:
    std::shared_ptr<ISceneLoaderService> _loaderService;
    /// Kept as given; the launch sequence does not consult it.
    bool _autoLaunchNextScene;
};

} // namespace Core::Services
