/*
 * Announces the scene being left, records its name if asked, and passes the load to SceneManager.
 */
#include "Scripts/Core/Services/SceneLoaderService.h"

#include "engine/scene/Scene.h"

namespace Core::Services {

void SceneLoaderService::LoadLastScene(bool saveLastScene) { LoadScene(_lastScene, saveLastScene); }

void SceneLoaderService::LoadScene(const std::string& scene, bool saveLastScene) {
    const Engine::Scene* active = Engine::SceneManager::ActiveScene();
    const std::string leaving = active ? active->Name() : std::string();
    // Listeners run before the record below changes, so LastScene() still gives them the older
    // name; with no active scene they receive an empty string.
    _beforeSceneChange.Execute(leaving);
    if (saveLastScene) _lastScene = leaving;
    Engine::SceneManager::LoadScene(scene);
}

// Calls SceneManager directly, so _beforeSceneChange is not executed for this load.
void SceneLoaderService::InitializeFromLaunchScene() {
    const Engine::Scene* active = Engine::SceneManager::ActiveScene();
    if (active && active->Name() != LAUNCH_SCENE) {
        _lastScene = active->Name();
        Engine::SceneManager::LoadScene(LAUNCH_SCENE);
    }
}

void SceneLoaderService::Dispose() { _beforeSceneChange.Dispose(); }

} // namespace Core::Services
