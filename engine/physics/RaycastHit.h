#pragma once
// One hit of a ray or sweep query.
#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Transform;

namespace Physics {

class Rigidbody;

struct RaycastHit {
    /// Where the ray met the surface; (0, 0, 0) for a sweep that started overlapping the collider.
    Vector3 Point{0};
    /// Surface normal at the hit, facing the query; the reverse of the direction for a sweep that started overlapping.
    Vector3 Normal{0};
    /// Distance along the direction from the origin; 0 for a sweep that started overlapping.
    float Distance = 0;
    /// The collider hit.
    Engine::Collider* Collider = nullptr;
    /// The rigidbody the collider moves with; nullptr for a static collider.
    Physics::Rigidbody* Rigidbody = nullptr;

    /// The transform of the rigidbody when there is one, else of the collider.
    Engine::Transform* GetTransform() const;
};

} // namespace Physics
} // namespace Engine
