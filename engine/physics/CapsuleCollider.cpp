/*
 * Describes a capsule by centre, radius, height and axis; setters store the values and report a
 * shape change, and Shape() corrects a height or axis that cannot form a capsule.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/FieldTraits.h"

#include <algorithm>

namespace Engine::Physics {

void CapsuleCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = std::clamp(direction, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.Kind = ShapeKind::Capsule;
    s.Center = _center;
    s.Radius = _radius;
    // The caps alone take up two radii, so radius 1.5 with height 2 yields 3, a sphere; _height
    // itself stays 2.
    s.Height = std::max(_height, 2 * _radius);
    // Clamped again because Reflect binds the field directly, past SetDirection.
    s.Direction = std::clamp(_direction, 0, 2);
    return s;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& b) {
    b.Base<Collider>()
        .Field("Center", &CapsuleCollider::_center)
        .Field("Radius", &CapsuleCollider::_radius)
        .Field("Height", &CapsuleCollider::_height)
        .Field("Direction", &CapsuleCollider::_direction);
}

} // namespace Engine::Physics
