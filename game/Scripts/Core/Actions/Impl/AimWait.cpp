/*
 * Null-tolerant lookups from a body through its current adapter to the aim rig, and a coroutine
 * built on them that suspends until the rig's IsAiming value changes. Nothing is cached here, so a
 * body that has switched adapters is read through the new one on the next call.
 */
#include "Scripts/Core/Actions/Impl/AimWait.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Utils/RivuletUtils.h"

namespace Core::Actions::Impl::AimWait {

using Entity::Characters::Adapters::AimController;

AimController* AimOf(Entity::Characters::CharacterContext* body) {
    auto* adapter = body ? body->CurrentAdapter.Get() : nullptr;
    return adapter ? adapter->AimController.Get() : nullptr;
}

bool IsAiming(Entity::Characters::CharacterContext* body) {
    AimController* aim = AimOf(body);
    return aim && aim->IsAiming() && aim->IsAiming()->Value();
}

bool IsThirdPerson(const CameraSystem::ICameraService* camera) { return !camera || camera->IsThirdPerson(); }

// Finishes on a change in either direction, and without waiting when there is no rig, so
// completion alone does not prove that the aim is up.
Engine::Async::Task<void> NextAimChange(const CameraSystem::ICameraService* camera,
                                        Entity::Characters::CharacterContext* body, Engine::CancellationToken token) {
    AimController* aim = AimOf(body);
    if (IsThirdPerson(camera) && aim && aim->IsAiming())
        co_await Utils::RivuletUtils::WaitUntilValueChangedAsyncFendro(*aim->IsAiming(), token);
}

} // namespace Core::Actions::Impl::AimWait
