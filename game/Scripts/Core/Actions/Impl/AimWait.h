#pragma once
// The third-person aim wait shared by the fire and throw buttons: a press while the holding body has
// not finished raising its aim waits for the aim rig's next IsAiming change before the weapon starts.
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"

namespace Core::CameraSystem {
class ICameraService;
}

namespace Core::Entity::Characters {
class CharacterContext;
namespace Adapters {
class AimController;
}
} // namespace Core::Entity::Characters

namespace Core::Actions::Impl::AimWait {

/// The aim state of the body's current controller; null without a body, controller or aim state.
Entity::Characters::Adapters::AimController* AimOf(Entity::Characters::CharacterContext* body);
/// Whether the body's controller has finished raising its aim.
bool IsAiming(Entity::Characters::CharacterContext* body);
/// The camera is in the third-person view (also when there is no camera service).
bool IsThirdPerson(const CameraSystem::ICameraService* camera);
/// In the third-person view, waits for the next change of the body's IsAiming or the token; at once
/// otherwise.
Engine::Async::Task<void> NextAimChange(const CameraSystem::ICameraService* camera,
                                        Entity::Characters::CharacterContext* body, Engine::CancellationToken token);

} // namespace Core::Actions::Impl::AimWait
