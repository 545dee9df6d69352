/*
 * Holds a sphere's centre and radius and hands them out through Shape() as a plain description.
 * Both setters store the new value before calling ShapeChanged(), so whoever reacts reads the
 * current one.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/FieldTraits.h"

namespace Engine::Physics {

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.Kind = ShapeKind::Sphere;
    s.Center = _center;
    s.Radius = _radius;
    return s;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>().Field("Center", &SphereCollider::_center).Field("Radius", &SphereCollider::_radius);
}

} // namespace Engine::Physics
