#pragma once
// Every scene change goes through the scene loader, which remembers the scene left.
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/ReactiveCommand.h"

#include <string>

namespace Core::Services {

class ISceneLoaderService {
public:
    virtual ~ISceneLoaderService() = default;
    /// The scene left by the last load that asked to remember it.
    virtual const std::string& LastScene() const = 0;
    /// Executed with the name of the scene being left, before every load.
    virtual Engine::Rx::ReactiveCommand<std::string>& BeforeSceneChange() = 0;
    /// LoadScene(LastScene, saveLastScene).
    virtual void LoadLastScene(bool saveLastScene) = 0;
    /// Loads `scene` in place of every loaded scene (at the end of this frame).
    virtual void LoadScene(const std::string& scene, bool saveLastScene) = 0;
};

class SceneLoaderService final
    : public Engine::Di::Implements<ISceneLoaderService, Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    static constexpr const char* LAUNCH_SCENE = "Launch";
    static constexpr const char* SANDBOX = "Sandbox-Base";

    SceneLoaderService() = default;

    const std::string& LastScene() const override { return _lastScene; }
    Engine::Rx::ReactiveCommand<std::string>& BeforeSceneChange() override { return _beforeSceneChange; }
    void LoadLastScene(bool saveLastScene) override;
    void LoadScene(const std::string& scene, bool saveLastScene) override;
    /// When the active scene is not "Launch", remembers it and loads "Launch".
    void InitializeFromLaunchScene();

    void Initialize() override {}
    void Dispose() override;

private:
    std::string _lastScene = SANDBOX;
    Engine::Rx::ReactiveCommand<std::string> _beforeSceneChange;
};

} // namespace Core::Services
