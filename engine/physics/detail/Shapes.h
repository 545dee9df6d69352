#pragma once
// Bullet shapes built from collider descriptions (internal to the physics facility).
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace Engine::Physics::Detail {

/// Triangle data a mesh shape points into; lives as long as the shape.
struct MeshStorage {
    std::vector<btVector3> Vertices;
    std::vector<int> Indices;
    std::unique_ptr<btTriangleIndexVertexArray> Array;
};

/// A built shape and the offset of its centre in the collider's unscaled transform frame (scale applied).
struct BuiltShape {
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<MeshStorage> Mesh;
    btVector3 Center{0, 0, 0};
};

/// Builds the shape of `desc` with the transform's world scale baked in; no shape for an empty mesh.
BuiltShape BuildShape(const ColliderShape& desc, const Vector3& scale);

/// The point of the shape nearest to `localPoint` (the shape's unscaled frame, scale applied separately).
Vector3 ClosestPointLocal(const ColliderShape& desc, const Vector3& scale, const Vector3& localPoint);

} // namespace Engine::Physics::Detail
