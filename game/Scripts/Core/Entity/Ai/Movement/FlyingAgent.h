#pragma once
// A hovering rigid body: while flying it cancels gravity below its flight ceiling (above it the body
// sinks back), damps its velocity and never spins.
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace Core::Entity::Ai::Movement {

class FlyingAgent final : public Engine::Component {
public:
    /// Share of the velocity kept each physics step.
    static constexpr float VELOCITY_DAMPING = 0.98f;

    /// Each physics step while flying: damp the velocity, cancel gravity below MaxFlyHeight, stop any
    /// spin, and let the cruise speed decay by the square of the step (never below 0).
    void FixedUpdate() override;

    /// The body's velocity; zero without a body.
    Engine::Vector3 Velocity() const;
    void SetVelocity(const Engine::Vector3& velocity);
    Engine::Physics::Rigidbody* Body() const { return _rigidbody.Get(); }
    void SetBody(Engine::Physics::Rigidbody* body) { _rigidbody = body; }

    /// Current cruise speed, m/s: raised towards the controller's speed while following a path.
    float CurrSpeed = 0;
    /// Set on the template; cleared when the controller is disabled.
    bool IsFlying = false;
    /// World height below which gravity is cancelled.
    float MaxFlyHeight = 10;

    static void Reflect(Engine::TypeBuilder<FlyingAgent>& b);

private:
    Engine::Handle<Engine::Physics::Rigidbody> _rigidbody;
};

} // namespace Core::Entity::Ai::Movement
