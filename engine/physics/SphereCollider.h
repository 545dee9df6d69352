#pragma once
// A sphere collider. A non-uniform scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace Engine::Physics {

class SphereCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    static void Reflect(TypeBuilder<SphereCollider>& b);

private:
    Vector3 _center{0};
    float _radius = 0.5f;
};

} // namespace Engine::Physics
