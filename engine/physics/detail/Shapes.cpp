/*
 * Builds Bullet collision shapes from collider descriptions with the scale already applied, and
 * finds nearest points on the same descriptions by plain geometry. Boxes, spheres and capsules
 * stand alone, while a mesh shape points into triangle storage that travels with it in the result.
 * Both jobs take capsule sizes from one helper, so the simulated capsule and the one used for
 * queries agree.
 */
#include "engine/physics/detail/Shapes.h"

#include "engine/physics/detail/Convert.h"

#include <algorithm>
#include <cmath>

namespace Engine::Physics::Detail {
namespace {

// Lower bound for half extents and radii, so a collider scaled to zero still gives a shape with
// some size.
constexpr float MIN_EXTENT = 1e-4f;
constexpr float BOX_MARGIN = 0.04f;

Vector3 Abs(const Vector3& v) { return glm::abs(v); }

float MaxComponent(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

/// Capsule radius and cylinder half length after scaling; the axis keeps its own scale.
void CapsuleDimensions(const ColliderShape& d, const Vector3& scale, float& radius, float& halfLength) {
    // Mirrored (negative) scales count by their size. For Direction 1, Radius 0.5, Height 2 and
    // scale (1, 3, 2), the radius is 0.5 * 2 = 1 and the half length 0.5 * 2 * 3 - 1 = 2. Height
    // includes the caps, so a capsule too short for its radius ends up as a ball with half length
    // 0.
    const Vector3 s = Abs(scale);
    const int axis = std::clamp(d.Direction, 0, 2);
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    radius = std::max(MIN_EXTENT, d.Radius * across);
    halfLength = std::max(0.0f, 0.5f * d.Height * s[axis] - radius);
}

std::unique_ptr<btCollisionShape> BuildBox(const ColliderShape& d, const Vector3& scale) {
    const Vector3 half = glm::max(Abs(d.Size * scale) * 0.5f, Vector3(MIN_EXTENT));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin lies inside the box; keep it well below the smallest half extent.
    box->setMargin(std::min(BOX_MARGIN, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> BuildCapsule(const ColliderShape& d, const Vector3& scale) {
    float radius = 0, halfLength = 0;
    CapsuleDimensions(d, scale, radius, halfLength);
    switch (std::clamp(d.Direction, 0, 2)) {
    // Bullet's capsule height covers just the cylinder between the cap centres, hence twice the
    // half length.
    case 0: return std::make_unique<btCapsuleShapeX>(radius, 2 * halfLength);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, 2 * halfLength);
    default: return std::make_unique<btCapsuleShape>(radius, 2 * halfLength);
    }
}

// Yields an empty result when data is missing or no triangle is valid. Center stays zero, so the
// description's centre does not shift a mesh.
BuiltShape BuildMesh(const ColliderShape& d, const Vector3& scale) {
    BuiltShape out;
    if (!d.Vertices || !d.Triangles) return out;
    auto storage = std::make_unique<MeshStorage>();
    storage->Vertices.reserve(d.Vertices->size());
    for (const Vector3& v : *d.Vertices) storage->Vertices.push_back(ToBt(v * scale));
    const int count = static_cast<int>(d.Vertices->size());
    const auto& tris = *d.Triangles;
    // One or two indices left over at the end are ignored: 7 indices make two triangles.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        // Bullet reads vertices by index without checking, so a triangle with an index out of
        // range is dropped here.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        storage->Indices.insert(storage->Indices.end(), {a, b, c});
    }
    if (storage->Indices.empty()) return out;
    btIndexedMesh mesh;
    // From here on Bullet refers to the buffers of these vectors, so they must not grow or be
    // freed while the shape lives.
    mesh.m_numTriangles = static_cast<int>(storage->Indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(storage->Indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = count;
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(storage->Vertices.data());
    mesh.m_vertexStride = sizeof(btVector3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    storage->Array = std::make_unique<btTriangleIndexVertexArray>();
    storage->Array->addIndexedMesh(mesh, PHY_INTEGER);
    out.Shape = std::make_unique<btBvhTriangleMeshShape>(storage->Array.get(), true);
    // Moving the owning pointer leaves the storage at its address, so the shape's pointers stay
    // valid.
    out.Mesh = std::move(storage);
    return out;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length, as in a capsule that is just a ball, would divide by zero below.
    if (len2 <= 0) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

/// The nearest point of a ball to p (p itself when inside).
Vector3 ClosestOnBall(const Vector3& center, float radius, const Vector3& p) {
    const Vector3 d = p - center;
    const float len = glm::length(d);
    return len <= radius ? p : center + d * (radius / len);
}

} // namespace

BuiltShape BuildShape(const ColliderShape& desc, const Vector3& scale) {
    BuiltShape out;
    switch (desc.Kind) {
    case ShapeKind::Box: out.Shape = BuildBox(desc, scale); break;
    case ShapeKind::Sphere:
        // A sphere cannot stretch, so the largest axis counts: radius 0.5 at scale (1, 2, 3)
        // becomes 1.5.
        out.Shape = std::make_unique<btSphereShape>(std::max(MIN_EXTENT, desc.Radius * MaxComponent(Abs(scale))));
        break;
    case ShapeKind::Capsule: out.Shape = BuildCapsule(desc, scale); break;
    case ShapeKind::Mesh: return BuildMesh(desc, scale);
    }
    out.Center = ToBt(desc.Center * scale);
    return out;
}

// Points inside a box, sphere or capsule come back unchanged. For a mesh the point itself is
// returned, with no search over its triangles.
Vector3 ClosestPointLocal(const ColliderShape& desc, const Vector3& scale, const Vector3& p) {
    const Vector3 center = desc.Center * scale;
    switch (desc.Kind) {
    case ShapeKind::Box: {
        const Vector3 half = Abs(desc.Size * scale) * 0.5f;
        return center + glm::clamp(p - center, -half, half);
    }
    case ShapeKind::Sphere: return ClosestOnBall(center, desc.Radius * MaxComponent(Abs(scale)), p);
    case ShapeKind::Capsule: {
        float radius = 0, halfLength = 0;
        CapsuleDimensions(desc, scale, radius, halfLength);
        Vector3 axis(0);
        // The capsule is treated as a ball sliding along its inner segment: the nearest point on
        // the segment gives the ball's centre.
        axis[std::clamp(desc.Direction, 0, 2)] = halfLength;
        return ClosestOnBall(ClosestOnSegment(center - axis, center + axis, p), radius, p);
    }
    case ShapeKind::Mesh: break;
    }
    return p;
}

} // namespace Engine::Physics::Detail
