#pragma once
// What a contact callback receives about a pair of colliders that began or stopped touching.
#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Transform;
namespace Physics {
class Rigidbody;
}

/// One contact event as its receiver sees it: the other side of the pair, and the contact oriented
/// towards the receiver. Valid during the callback only.
struct Collision {
    /// The receiver's own collider of the pair.
    Engine::Collider* ThisCollider = nullptr;
    /// The collider on the other side.
    Engine::Collider* Collider = nullptr;
    /// The rigidbody the other collider moves with; nullptr for a static collider.
    Physics::Rigidbody* Rigidbody = nullptr;
    /// Sum of the step's contact impulses on the receiver (N·s); points towards the receiver.
    Vector3 Impulse{0};
    /// The first contact point, in world space.
    Vector3 Point{0};
    /// The first contact's normal, pointing from the other collider towards the receiver.
    Vector3 Normal{0};
    /// Velocity of the other body minus the receiver's, as they were before the step.
    Vector3 RelativeVelocity{0};
    /// Contact points of the pair in the step (0 in an exit callback).
    int ContactCount = 0;

    /// The other collider's game object.
    GameObject* GetGameObject() const;
    /// The other collider's transform.
    Transform* GetTransform() const;
};

} // namespace Engine
