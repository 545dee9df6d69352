#pragma once
// A capsule collider: a cylinder with hemispherical caps along one axis of its transform.
#include "engine/physics/Collider.h"

namespace Engine::Physics {

class CapsuleCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// Length from end to end, the caps included (never less than twice the radius).
    float Height() const { return _height; }
    void SetHeight(float height);
    /// The axis the capsule lies along: 0 X, 1 Y, 2 Z.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

    ColliderShape Shape() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& b);

private:
    Vector3 _center{0};
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

} // namespace Engine::Physics
