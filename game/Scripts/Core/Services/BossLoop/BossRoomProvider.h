#pragma once
// The boss room of the play scene, as the scene hands it to the sandbox scope: where a boss waits for
// its fight, the two sliding doors with their local x when open and when closed, and the door sound,
// whose length is also the doors' opening time.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Core::Services::BossLoop {

struct BossRoomProvider {
    std::shared_ptr<Engine::Audio::AudioClip> DoorOpening;
    Engine::Handle<Engine::Transform> BossSpawnPoint;
    Engine::Handle<Engine::Transform> BossLeftDoor;
    Engine::Handle<Engine::Transform> BossRightDoor;
    float LOpenOffsetX = 0;
    float ROpenOffsetX = 0;
    float LCloseOffsetX = 0;
    float RCloseOffsetX = 0;

    static void Reflect(Engine::TypeBuilder<BossRoomProvider>& b);
};

} // namespace Core::Services::BossLoop
