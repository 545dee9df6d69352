#pragma once
// A box collider: an axis-aligned box in its transform's space.
#include "engine/physics/Collider.h"

namespace Engine::Physics {

class BoxCollider final : public Collider {
public:
    /// Centre of the box in the transform's space.
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);
    /// Edge lengths before the transform's scale.
    Vector3 Size() const { return _size; }
    void SetSize(const Vector3& size);

    ColliderShape Shape() const override;
    static void Reflect(TypeBuilder<BoxCollider>& b);

private:
    Vector3 _center{0};
    Vector3 _size{1};
};

} // namespace Engine::Physics
