/*
 * Corrects the body's velocity on each physics step and lets CurrSpeed fade.
 * FlyingAiMovementController works against that fade: while following a path it raises CurrSpeed
 * and sets the velocity from it. Without a body the velocity reads as zero and setting it does
 * nothing, but CurrSpeed still decays.
 */
#include "Scripts/Core/Entity/Ai/Movement/FlyingAgent.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Core::Entity::Ai::Movement {

void FlyingAgent::FixedUpdate() {
    if (!IsFlying) return;
    // Scales both the gravity push and the speed decay. At 0.02 s the decay takes 0.0004 per step,
    // about 0.02 m/s over a second.
    const float dt = Engine::Time::DeltaTime();
    if (Engine::Physics::Rigidbody* body = _rigidbody.Get()) {
        Engine::Vector3 velocity = body->Velocity() * VELOCITY_DAMPING;
        // Gravity points down, so subtracting it pushes up: -9.81 over 0.02 s adds about 0.196
        // m/s.
        if (GetTransform().Position().y < MaxFlyHeight) velocity -= Engine::Physics::PhysicsWorld::Gravity() * dt;
        body->SetVelocity(velocity);
        body->SetAngularVelocity(Engine::Vector3(0));
    }
    // The decay has no floor of its own; a negative cruise speed would fly the body backwards.
    CurrSpeed = std::max(0.0f, CurrSpeed - dt * dt);
}

Engine::Vector3 FlyingAgent::Velocity() const {
    const Engine::Physics::Rigidbody* body = _rigidbody.Get();
    return body ? body->Velocity() : Engine::Vector3(0);
}

void FlyingAgent::SetVelocity(const Engine::Vector3& velocity) {
    if (Engine::Physics::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(velocity);
}

void FlyingAgent::Reflect(Engine::TypeBuilder<FlyingAgent>& b) {
    b.Field("_rigidbody", &FlyingAgent::_rigidbody)
        .Field("CurrSpeed", &FlyingAgent::CurrSpeed)
        .Field("IsFlying", &FlyingAgent::IsFlying)
        .Field("MaxFlyHeight", &FlyingAgent::MaxFlyHeight);
}

} // namespace Core::Entity::Ai::Movement
