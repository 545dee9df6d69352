#pragma once
// A triangle-mesh collider for static geometry. Rays hit only front faces: a triangle (a, b, c) faces
// the side (b - a) x (c - a) points to. On a rigidbody it follows the body without adding mass.
// ClosestPoint returns the point itself.
#include "engine/physics/Collider.h"

#include <vector>

namespace Engine::Physics {

class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    /// Three vertex indices per triangle.
    const std::vector<int>& Triangles() const { return _triangles; }
    /// Replaces the mesh; indices out of range drop their triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    ColliderShape Shape() const override;
    static void Reflect(TypeBuilder<MeshCollider>& b);

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
};

} // namespace Engine::Physics
