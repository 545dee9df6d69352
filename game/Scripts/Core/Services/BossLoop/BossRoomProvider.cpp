/*
 * Registers the boss room's door sound, spawn point, doors and door offsets for reflection.
 */
#include "Scripts/Core/Services/BossLoop/BossRoomProvider.h"

#include "engine/audio/AudioClipField.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Services::BossLoop {

void BossRoomProvider::Reflect(Engine::TypeBuilder<BossRoomProvider>& b) {
    // The strings are the field names given to reflection and are independent of the members, so
    // renaming a member does not change its string.
    b.Field("DoorOpening", &BossRoomProvider::DoorOpening)
        .Field("BossSpawnPoint", &BossRoomProvider::BossSpawnPoint)
        .Field("BossLeftDoor", &BossRoomProvider::BossLeftDoor)
        .Field("BossRightDoor", &BossRoomProvider::BossRightDoor)
        .Field("LOpenOffsetX", &BossRoomProvider::LOpenOffsetX)
        .Field("ROpenOffsetX", &BossRoomProvider::ROpenOffsetX)
        .Field("LCloseOffsetX", &BossRoomProvider::LCloseOffsetX)
        .Field("RCloseOffsetX", &BossRoomProvider::RCloseOffsetX);
}

} // namespace Core::Services::BossLoop
