/*
 * Reflects the decal's fields and works out its world-space quad from the normal, angle, size and
 * object position.
 */
#include "engine/render/Decal.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Engine::Render {

void Decal::Reflect(TypeBuilder<Decal>& t) {
    t.Field("size", &Decal::_size)
        .Field("normal", &Decal::_normal)
        .Field("angle", &Decal::_angle)
        .Field("color", &Decal::_color)
        .Field("texture", &Decal::_texture);
}

// The helper axis must not be nearly parallel to the normal, or the cross product shrinks towards
// zero and gives no usable direction; hence the switch to Forward once |n.y| reaches 0.99. A size
// of (2, 4) gives half-axes 1 and 2 long.
std::vector<Vector3> Decal::Corners() const {
    Vector3 n = Math::Normalize(_normal);
    if (n == Vector3(0)) n = Math::Up;
    // Two axes across the surface, turned by the angle about the normal.
    const Vector3 helper = std::abs(n.y) < 0.99f ? Math::Up : Math::Forward;
    const Quaternion spin = Math::AngleAxis(_angle, n);
    const Vector3 u = spin * Math::Normalize(glm::cross(helper, n)) * (_size.x * 0.5f);
    const Vector3 v = spin * Math::Normalize(glm::cross(n, glm::cross(helper, n))) * (_size.y * 0.5f);
    const Vector3 c = gameObject() ? GetTransform().Position() : Vector3(0);
    return {c - u - v, c - u + v, c + u + v, c + u - v};
}

const std::vector<Decal*>& Decal::Active() { return ActiveSet<Decal>::Items(); }

} // namespace Engine::Render
