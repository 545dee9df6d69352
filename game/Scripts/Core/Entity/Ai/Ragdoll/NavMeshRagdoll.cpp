/*
 * Moves a head between agent control and free physics by switching the head adapter, the agent and
 * the rigid body's kinematic flag together. SetState takes changes from outside, while collisions
 * relayed from the body's object start a delayed return to Normal. `_standUp` is set while that
 * return is pending, and Drag or Normal cancels it.
 */
#include "Scripts/Core/Entity/Ai/Ragdoll/NavMeshRagdoll.h"

#include "Scripts/Core/Entity/Head/BaseHeadAdapter.h"

#include "engine/async/Waits.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Entity::Ai::Ragdoll {

using Characters::RagdollState;

namespace {

/// Hands the collisions of its object to a callback.
class CollisionRelay final : public Engine::Component {
public:
    void OnCollisionEnter(const Engine::Collision&) override {
        if (OnEnter) OnEnter();
    }
    std::function<void()> OnEnter;
};

} // namespace

NavMeshRagdoll::NavMeshRagdoll(Engine::Nav::NavMeshAgent* agent, Engine::Physics::Rigidbody* rigidbody,
                               Head::BaseHeadAdapter* headAdapter)
    : _agent(agent), _rigidbody(rigidbody), _baseHeadAdapter(headAdapter) {
    if (!rigidbody) return;
    auto* relay = rigidbody->GetGameObject().AddComponent<CollisionRelay>();
    // The callback holds a bare pointer to this manager, which is why EndCollisions destroys the
    // relay on Death and Dispose.
    relay->OnEnter = [this] { OnCollision(); };
    _collisionDisposable = relay;
}

NavMeshRagdoll::~NavMeshRagdoll() { Dispose(); }

void NavMeshRagdoll::OnCollision() {
    // A pending stand-up is not restarted: with hits at 0 s and 2 s the head rises at 3 s.
    if (_ragdollState != RagdollState::Ragdoll || _standUp) return;
    _standUp = std::make_unique<Engine::CancellationSource>();
    StandUpLater(_standUp->Token()).Forget();
}

Engine::Async::Task<void> NavMeshRagdoll::StandUpLater(Engine::CancellationToken token) {
    co_await Engine::Async::Delay(STAND_UP_SECONDS, token);
    // Cleared before AgentControl, whose CancelStandUp would otherwise cancel the task that is
    // running here.
    _standUp.reset();
    if (_isDead) co_return;
    AgentControl();
    _ragdollState = RagdollState::Normal;
}

void NavMeshRagdoll::SetState(RagdollState state) {
    if (_isDead) return;
    switch (state) {
    case RagdollState::Ragdoll: FreePhysics(); break;
    case RagdollState::Drag:
        CancelStandUp();
        FreePhysics();
        break;
    case RagdollState::Normal: AgentControl(); break;
    }
    _ragdollState = state;
}

void NavMeshRagdoll::EnableRagDoll() { SetState(RagdollState::Ragdoll); }

void NavMeshRagdoll::DisableRagDoll() { SetState(RagdollState::Normal); }

void NavMeshRagdoll::FreePhysics() {
    if (auto* adapter = _baseHeadAdapter.Get()) adapter->DisableControl();
    // The agent goes off before the body turns dynamic, so the two do not both move the object;
    // AgentControl switches in the reverse order.
    if (auto* agent = _agent.Get()) agent->SetEnabled(false);
    if (auto* rb = _rigidbody.Get()) rb->SetIsKinematic(false);
}

void NavMeshRagdoll::AgentControl() {
    CancelStandUp();
    if (auto* adapter = _baseHeadAdapter.Get()) adapter->EnableControl();
    if (auto* rb = _rigidbody.Get()) rb->SetIsKinematic(true);
    if (auto* agent = _agent.Get()) {
        // Upright again, keeping its heading, before the agent carries it.
        Engine::Transform& t = agent->GetTransform();
        Engine::Vector3 heading = t.Forward();
        heading.y = 0;
        // A head facing straight up, (0, 1, 0), flattens to a zero vector without direction, so
        // its rotation is kept.
        if (Engine::Math::SqrMagnitude(heading) > 1e-10f) t.SetRotation(Engine::Math::LookRotation(heading));
        agent->SetEnabled(true);
    }
}

void NavMeshRagdoll::CancelStandUp() {
    if (!_standUp) return;
    // Moved out first, so `_standUp` is already null for whatever Cancel sets off.
    std::unique_ptr<Engine::CancellationSource> running = std::move(_standUp);
    running->Cancel();
}

void NavMeshRagdoll::EndCollisions() {
    if (auto* relay = _collisionDisposable.Get()) Engine::SceneManager::Destroy(relay);
    _collisionDisposable = nullptr;
}

void NavMeshRagdoll::Death() {
    EndCollisions();
    // A pending timer keeps running; StandUpLater finds this flag when it ends and leaves the
    // state alone.
    _isDead = true;
}

void NavMeshRagdoll::Dispose() {
    EndCollisions();
    CancelStandUp();
}

} // namespace Core::Entity::Ai::Ragdoll
