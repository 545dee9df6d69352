/*
 * Stores the mesh a collider is made of and hands it to the simulation by pointer. Replacing it
 * ends in ShapeChanged().
 */
#include "engine/physics/MeshCollider.h"

#include "engine/scene/FieldTraits.h"

namespace Engine::Physics {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.Kind = ShapeKind::Mesh;
    // Points at this component's own vectors, so the shape must not outlive the collider.
    s.Vertices = &_vertices;
    s.Triangles = &_triangles;
    return s;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& b) {
    b.Base<Collider>().Field("Vertices", &MeshCollider::_vertices).Field("Triangles", &MeshCollider::_triangles);
}

} // namespace Engine::Physics
