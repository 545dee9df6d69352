/*
 * Stores a box's centre and edge lengths unscaled; each setter reports the change, so the
 * simulation rebuilds its copy and the new numbers reach it through Shape().
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/FieldTraits.h"

namespace Engine::Physics {

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.Kind = ShapeKind::Box;
    s.Center = _center;
    s.Size = _size;
    return s;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>().Field("Center", &BoxCollider::_center).Field("Size", &BoxCollider::_size);
}

} // namespace Engine::Physics
