#pragma once
// The jet head: the flying boss with a bomb bay. Its two bay doors swing between the closed angles
// read at its first frame and the designer's opened angles; its flame effects stop when it dies.
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/particles/ParticleSystem.h"

#include <vector>

namespace Core::Entity::Head {

class JetHeadContext : public HeadContext {
public:
    /// Seconds a door takes to open or close.
    static constexpr float DOOR_TIME = 0.5f;

    /// Turns both doors to their opened local angles over DOOR_TIME; completes with the right door,
    /// cancelled when the head goes.
    Engine::Async::Task<void> OpenDoors();
    /// Turns both doors back to their closed local angles, as OpenDoors.
    Engine::Async::Task<void> CloseDoors();

    /// Records both doors' local angles as the closed angles.
    void Start() override;

    static void Reflect(Engine::TypeBuilder<JetHeadContext>& b);

    Engine::Handle<Engine::Transform> LeftDoor;
    Engine::Handle<Engine::Transform> RightDoor;
    /// Local Euler angles of the opened doors, degrees.
    Engine::Vector3 OpenedRotationLeft{0};
    Engine::Vector3 OpenedRotationRight{0};

protected:
    /// Stops every flame effect.
    void OnDeath() override;

private:
    Engine::Async::Task<void> TurnDoors(const Engine::Vector3& left, const Engine::Vector3& right);

    std::vector<Engine::Handle<Engine::Particles::ParticleSystem>> _fxs;
    Engine::Vector3 _closedRotationLeft{0};
    Engine::Vector3 _closedRotationRight{0};
};

} // namespace Core::Entity::Head
