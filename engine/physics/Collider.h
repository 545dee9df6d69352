#pragma once
// Base of the collider components: the shapes of an object for contacts, triggers and queries.
//
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor; every solid
// collider of that rigidbody's object and children forms one compound body. A collider without a
// rigidbody is static; on a kinematic body it follows its transform. The collider's layer is its game
// object's layer; the layer table's collision matrix decides which layers touch. Triggers take part in
// no contact: their enter and exit come from a per-step overlap diff.
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <memory>

namespace Engine {

namespace Physics {
class PhysicsMaterial;
class Rigidbody;
namespace Detail {
struct ColliderState;
class World;
} // namespace Detail
} // namespace Physics

class Collider : public Component {
public:
    Collider();
    /// Copies the designer-set fields; the copy gets its own simulation state when enabled.
    Collider(const Collider& other);
    ~Collider() override;

    /// Whether the collider only reports overlaps instead of touching.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Friction and bounciness; nullptr uses the default material (friction 0.6, no bounce).
    const std::shared_ptr<Physics::PhysicsMaterial>& Material() const { return _material; }
    void SetMaterial(std::shared_ptr<Physics::PhysicsMaterial> material);

    /// The rigidbody this collider moves with, or nullptr while it is static.
    Physics::Rigidbody* AttachedRigidbody() const;
    /// The collider's layer: its game object's.
    int Layer() const;
    /// The point of the collider nearest to `point` (the point itself when inside), from the current transform.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// World-space bounding box of the shape, from the current transform.
    void GetBounds(Vector3& min, Vector3& max) const;
    /// The shape in the collider's own space.
    virtual Physics::ColliderShape Shape() const = 0;
    /// Creation order of colliders: overlap results and callbacks of one step follow it.
    std::uint64_t Serial() const { return _serial; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider>& b);

protected:
    /// Tells the simulation that the shape changed; it is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class Physics::Detail::World;
    bool _isTrigger = false;
    std::shared_ptr<Physics::PhysicsMaterial> _material;
    Physics::Detail::ColliderState* _state = nullptr; // runtime only; never shared by a copy
    std::uint64_t _serial;
};

} // namespace Engine
