/*
 * Ties collider components to the physics world and answers geometric questions about them.
 * Enabling registers a collider, disabling or destroying it unregisters it, and setters mark it
 * dirty for a later rebuild. ClosestPoint and GetBounds do not wait for that rebuild: they ask the
 * subclass for Shape() and apply the current transform themselves.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/physics/detail/World.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

using Physics::Detail::World;

namespace {
// Both constructors draw from this counter, so a copy gets a fresh number and sorts after its
// source.
std::uint64_t g_nextSerial = 1;
}

Collider::Collider() : _serial(g_nextSerial++) {}

Collider::Collider(const Collider& other)
    : Component(other), _isTrigger(other._isTrigger), _material(other._material), _serial(g_nextSerial++) {}

Collider::~Collider() {
    // Also runs for a collider that OnDisable already unregistered or that was never enabled, so
    // Unregister must accept both.
    if (World* w = World::Find()) w->Unregister(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& b) {
    b.Field("IsTrigger", &Collider::_isTrigger).Field("Material", &Collider::_material);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<Physics::PhysicsMaterial> material) {
    _material = std::move(material);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (World* w = World::Find()) w->MarkDirty(*this);
}

void Collider::OnEnable() { World::Get().Register(*this); }

void Collider::OnDisable() {
    if (World* w = World::Find()) w->Unregister(*this);
}

Physics::Rigidbody* Collider::AttachedRigidbody() const {
    if (_state) {
        // Pending changes are applied first, since they may alter which body owns this collider or
        // clear _state, hence the second test.
        World::Get().Flush();
        if (_state && _state->Owner) return _state->Owner->Component;
        return nullptr;
    }
    return gameObject() ? gameObject()->GetComponentInParent<Physics::Rigidbody>(true) : nullptr;
}

int Collider::Layer() const { return gameObject() ? gameObject()->Layer() : 0; }

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    const Vector3 position = t.Position();
    // Only position and rotation are undone; the scale is passed on separately, so distances here
    // are still in world units.
    const Vector3 local = glm::inverse(rotation) * (point - position);
    const Vector3 nearest = Physics::Detail::ClosestPointLocal(Shape(), t.LossyScale(), local);
    // An unchanged result means the point was inside; returning it as given avoids rounding from
    // the trip through local space.
    return nearest == local ? point : position + rotation * nearest;
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    const Transform& t = GetTransform();
    const Physics::ColliderShape s = Shape();
    const Vector3 scale = t.LossyScale();
    const Vector3 center = s.Center * scale;
    std::vector<Vector3> points; // local points, each grown by `radius`
    float radius = 0;
    switch (s.Kind) {
    case Physics::ShapeKind::Box: {
        const Vector3 half = glm::abs(s.Size * scale) * 0.5f;
        // Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 gives (+x, -y, +z).
        for (int i = 0; i < 8; ++i)
            points.push_back(center +
                             Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z));
        break;
    }
    case Physics::ShapeKind::Sphere:
        radius = s.Radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        points.push_back(center);
        break;
    case Physics::ShapeKind::Capsule: {
        const int axis = std::clamp(s.Direction, 0, 2);
        const Vector3 a = glm::abs(scale);
        const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
        radius = s.Radius * across;
        Vector3 offset(0);
        // Half the distance between the cap centres. Height 2, radius 0.5 and scale 3 along the
        // axis, 1 across, give 3 - 0.5 = 2.5; a squashed capsule stops at 0, a sphere.
        offset[axis] = std::max(0.0f, 0.5f * s.Height * a[axis] - radius);
        points = {center - offset, center + offset};
        break;
    }
    case Physics::ShapeKind::Mesh:
        if (s.Vertices)
            for (const Vector3& v : *s.Vertices) points.push_back(v * scale);
        break;
    }
    // A mesh without vertices gets a zero-size box at the transform's position instead of the
    // inverted start values below.
    if (points.empty()) points.push_back(Vector3(0));
    const Quaternion rotation = t.Rotation();
    const Vector3 position = t.Position();
    min = Vector3(std::numeric_limits<float>::max());
    max = -min;
    for (const Vector3& p : points) {
        const Vector3 w = position + rotation * p;
        min = glm::min(min, w - Vector3(radius));
        max = glm::max(max, w + Vector3(radius));
    }
}

GameObject* Collision::GetGameObject() const { return Collider ? Collider->gameObject() : nullptr; }

Transform* Collision::GetTransform() const { return Collider ? &Collider->GetTransform() : nullptr; }

} // namespace Engine
