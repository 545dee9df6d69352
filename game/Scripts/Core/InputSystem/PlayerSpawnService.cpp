#include "Scripts/Core/InputSystem/PlayerSpawnService.h"

#include "engine/input/Controls.h"
#include "engine/scene/Scene.h"

namespace Core::InputSystem {

void PlayerSpawnService::Tick() {
    if (Engine::Input::Controls::GetButtonDown(RESTART)) Engine::SceneManager::LoadScene(0);
}

} // namespace Core::InputSystem
