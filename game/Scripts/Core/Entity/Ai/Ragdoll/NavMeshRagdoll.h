#pragma once
// A ragdoll manager for a head that walks on the navigation mesh: in `Ragdoll` and `Drag` the head is a
// free rigid body (the AI lets go, the agent is off); in `Normal` the agent carries it again. A ragdolled
// head that hits something stands up STAND_UP_SECONDS later, unless it died meanwhile. After Death no
// state change is taken any more.
#include "Scripts/Core/Entity/Characters/IRagdollManager.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>

namespace Engine::Nav {
class NavMeshAgent;
}

namespace Engine::Physics {
class Rigidbody;
}

namespace Core::Entity::Head {
class BaseHeadAdapter;
}

namespace Core::Entity::Ai::Ragdoll {

class NavMeshRagdoll final : public Characters::IRagdollManager {
public:
    /// Game seconds from a collision in Ragdoll to standing up.
    static constexpr double STAND_UP_SECONDS = 3;

    /// Listens to the collisions of `rigidbody`'s object from now until Death or disposal.
    NavMeshRagdoll(Engine::Nav::NavMeshAgent* agent, Engine::Physics::Rigidbody* rigidbody,
                   Head::BaseHeadAdapter* headAdapter);
    ~NavMeshRagdoll() override;
    NavMeshRagdoll(const NavMeshRagdoll&) = delete;
    NavMeshRagdoll& operator=(const NavMeshRagdoll&) = delete;

    void SetState(Characters::RagdollState state) override;
    /// SetState(Ragdoll).
    void EnableRagDoll() override;
    /// SetState(Normal).
    void DisableRagDoll() override;
    /// Ends the collision listening; later state changes are ignored.
    void Death() override;
    /// Ends the collision listening and the stand-up timer.
    void Dispose();

    Characters::RagdollState State() const { return _ragdollState; }
    bool IsDead() const { return _isDead; }
    bool StandUpPending() const { return _standUp != nullptr; }

private:
    void OnCollision();
    void FreePhysics();
    void AgentControl();
    void CancelStandUp();
    void EndCollisions();
    Engine::Async::Task<void> StandUpLater(Engine::CancellationToken token);

    Engine::Handle<Engine::Nav::NavMeshAgent> _agent;
    Engine::Handle<Engine::Physics::Rigidbody> _rigidbody;
    Engine::Handle<Head::BaseHeadAdapter> _baseHeadAdapter;
    /// The relay component on the rigid body's object; null once the listening ended.
    Engine::Handle<Engine::Component> _collisionDisposable;
    Characters::RagdollState _ragdollState = Characters::RagdollState::Normal;
    bool _isDead = false;
    std::unique_ptr<Engine::CancellationSource> _standUp;
};

} // namespace Core::Entity::Ai::Ragdoll
