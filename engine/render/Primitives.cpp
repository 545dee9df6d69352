/*
 * Builds box, sphere, capsule, cylinder and plane meshes and shares them by type and size. Each
 * shape adds vertices to a Builder through Face, Ring or Cap, joins them into triangles, and
 * Finish moves the streams into a Mesh. Shapes may list a triangle's corners in either order,
 * since the Builder turns each one to agree with its normals. Shared finds or builds a mesh under
 * a mutex, so threads asking for the same shape get the same mesh.
 */
#include "engine/render/Primitives.h"

#include "engine/core/Errors.h"

#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace Engine::Render {
namespace {

constexpr float PI = 3.14159265358979f;

/// Collects vertex streams and triangles, winding each triangle so that it faces its vertices' normals
/// (front faces are clockwise seen from outside).
class Builder {
public:
    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        _positions.push_back(p);
        _normals.push_back(n);
        _uvs.emplace_back(uv, 0.0f);
        return static_cast<std::uint32_t>(_positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The length of this cross product is twice the triangle's area, so the limit below drops
        // areas under about 5e-7.
        const Vector3 face = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
        if (glm::dot(face, face) < 1e-12f) return; // degenerate (at a pole)
        // A negative dot product means the face points against its vertices' normals; swapping two
        // corners reverses the winding.
        if (glm::dot(face, _normals[a] + _normals[b] + _normals[c]) < 0) std::swap(b, c);
        _indices.insert(_indices.end(), {a, b, c});
    }
    /// Two triangles over the quad a-b-c-d (given around its edge).
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    /// Joins two rows of equally many vertices (each row first to last) with quads.
    void Strip(std::uint32_t rowA, std::uint32_t rowB, int count) {
        // A row of count vertices gives count - 1 quads. Nothing joins the last vertex to the
        // first, so a closed ring has to repeat its first position at the end.
        for (int j = 0; j + 1 < count; ++j) {
            const auto j0 = static_cast<std::uint32_t>(j), j1 = static_cast<std::uint32_t>(j + 1);
            Quad(rowA + j0, rowB + j0, rowB + j1, rowA + j1);
        }
    }
    Mesh Finish() {
        Mesh mesh;
        // Positions go first: the later setters check their lengths and indices against them. The
        // moves empty the Builder, so it serves for one mesh.
        mesh.SetVertices(std::move(_positions));
        mesh.SetNormals(std::move(_normals));
        mesh.SetUVs(0, std::move(_uvs));
        mesh.AddSubMesh(std::move(_indices));
        return mesh;
    }

private:
    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Vector3> _uvs;
    std::vector<std::uint32_t> _indices;
};

// u and v are half edges: the face spans 2u by 2v around its center, with texture coordinates from
// 0 to 1 across it.
void Face(Builder& b, const Vector3& center, const Vector3& u, const Vector3& v, const Vector3& normal) {
    const std::uint32_t first = b.Vertex(center - u - v, normal, {0, 0});
    b.Vertex(center - u + v, normal, {0, 1});
    b.Vertex(center + u + v, normal, {1, 1});
    b.Vertex(center + u - v, normal, {1, 0});
    b.Quad(first, first + 1, first + 2, first + 3);
}

/// One ring of vertices around +Y at height y with the given radius; `normalAt` gives each vertex's
/// normal from its direction around the axis.
template <class NormalFn>
std::uint32_t Ring(Builder& b, float y, float radius, float v, NormalFn&& normalAt) {
    std::uint32_t first = 0;
    // The inclusive end adds a vertex at the starting position with u = 1 instead of 0. Without
    // this seam the last quad would run the texture backwards from nearly 1 to 0.
    for (int j = 0; j <= Primitives::RADIAL_SEGMENTS; ++j) {
        const float phi = 2 * PI * static_cast<float>(j) / Primitives::RADIAL_SEGMENTS;
        const Vector3 around(std::cos(phi), 0, std::sin(phi));
        const std::uint32_t index = b.Vertex(Vector3(around.x * radius, y, around.z * radius), normalAt(around),
                                             {static_cast<float>(j) / Primitives::RADIAL_SEGMENTS, v});
        if (j == 0) first = index;
    }
    return first;
}

/// A ring of a sphere of `radius` at polar angle `theta`, shifted along Y by `offset`.
std::uint32_t SphereRing(Builder& b, float radius, float theta, float offset, float v) {
    // At a pole the radius is about 0 and the ring collapses to a point. One triangle of each quad
    // there has no area, and Triangle drops it.
    const float s = std::sin(theta), c = std::cos(theta);
    return Ring(b, offset + radius * c, radius * s, v,
                [&](const Vector3& around) { return Math::Normalize(Vector3(around.x * s, c, around.z * s)); });
}

// The cap gets its own rim vertices because its normals point along Y, while those of the side
// point outwards; sharing them would smooth the sharp edge.
void Cap(Builder& b, float y, float radius, float ny) {
    const std::uint32_t center = b.Vertex(Vector3(0, y, 0), Vector3(0, ny, 0), {0.5f, 0.5f});
    const std::uint32_t ring = Ring(b, y, radius, 0, [&](const Vector3&) { return Vector3(0, ny, 0); });
    for (int j = 0; j < Primitives::RADIAL_SEGMENTS; ++j)
        b.Triangle(center, ring + static_cast<std::uint32_t>(j), ring + static_cast<std::uint32_t>(j + 1));
}

void RequirePositive(float value, const char* name) {
    // Written as a negation so that NaN is rejected too; value <= 0 would let it through.
    if (!(value > 0))
        throw ArgumentOutOfRangeException(name, std::to_string(value), "a primitive's size must be positive");
}

} // namespace

Mesh Primitives::Box(const Vector3& size) {
    RequirePositive(size.x, "size.x");
    RequirePositive(size.y, "size.y");
    RequirePositive(size.z, "size.z");
    // Face takes half edges, so the same half vectors serve as face centers and as edges. Each
    // face has its own 4 vertices, 24 in all, which keeps the normals flat.
    const Vector3 h = size * 0.5f;
    const Vector3 X(h.x, 0, 0), Y(0, h.y, 0), Z(0, 0, h.z);
    Builder b;
    Face(b, Y, X, Z, Math::Up);
    Face(b, -Y, X, -Z, -Math::Up);
    Face(b, X, Z, Y, Math::Right);
    Face(b, -X, -Z, Y, -Math::Right);
    Face(b, Z, -X, Y, Math::Forward);
    Face(b, -Z, X, Y, -Math::Forward);
    Mesh mesh = b.Finish();
    mesh.SetName("Box");
    return mesh;
}

Mesh Primitives::Sphere(float diameter) {
    RequirePositive(diameter, "diameter");
    const float r = diameter * 0.5f;
    Builder b;
    std::uint32_t previous = 0;
    for (int i = 0; i <= SPHERE_RINGS; ++i) {
        const float t = static_cast<float>(i) / SPHERE_RINGS;
        // The angle runs from 0 at the top pole to PI at the bottom, while v falls from 1 to 0.
        const std::uint32_t row = SphereRing(b, r, PI * t, 0, 1 - t);
        if (i > 0) b.Strip(previous, row, RADIAL_SEGMENTS + 1);
        previous = row;
    }
    Mesh mesh = b.Finish();
    mesh.SetName("Sphere");
    return mesh;
}

Mesh Primitives::Capsule(float diameter, float height) {
    RequirePositive(diameter, "diameter");
    RequirePositive(height, "height");
    const float r = diameter * 0.5f;
    // Diameter 1 and height 2 give r = 0.5, half = 0.5 and total = 2. A height below the diameter
    // clamps half to 0 and yields a sphere: height 0.5 gives total = 1.
    const float half = std::max(0.0f, height * 0.5f - r); // centre of each cap
    const float total = 2 * (half + r);
    Builder b;
    std::uint32_t previous = 0;
    bool first = true;
    auto row = [&](float theta, float offset) {
        const float y = offset + r * std::cos(theta);
        // v follows the height, not the angle, so the texture is not squeezed on the straight
        // part. In the 1 by 2 capsule, y = 0.5 gives v = 0.75.
        const std::uint32_t current = SphereRing(b, r, theta, offset, (y + half + r) / total);
        if (!first) b.Strip(previous, current, RADIAL_SEGMENTS + 1);
        previous = current;
        first = false;
    };
    const int halfRings = SPHERE_RINGS / 2;
    for (int i = 0; i <= halfRings; ++i) row(PI * static_cast<float>(i) / SPHERE_RINGS, half);
    // The middle ring is emitted a second time at -half; the strip between the two copies forms
    // the straight side.
    for (int i = halfRings; i <= SPHERE_RINGS; ++i) row(PI * static_cast<float>(i) / SPHERE_RINGS, -half);
    Mesh mesh = b.Finish();
    mesh.SetName("Capsule");
    return mesh;
}

Mesh Primitives::Cylinder(float diameter, float height) {
    RequirePositive(diameter, "diameter");
    RequirePositive(height, "height");
    const float r = diameter * 0.5f, h = height * 0.5f;
    Builder b;
    // The direction around the axis already has length 1 and no Y part, so it is the side's
    // normal.
    auto side = [](const Vector3& around) { return around; };
    const std::uint32_t top = Ring(b, h, r, 1, side);
    const std::uint32_t bottom = Ring(b, -h, r, 0, side);
    b.Strip(top, bottom, RADIAL_SEGMENTS + 1);
    Cap(b, h, r, 1);
    Cap(b, -h, r, -1);
    Mesh mesh = b.Finish();
    mesh.SetName("Cylinder");
    return mesh;
}

Mesh Primitives::Plane(float width, float depth) {
    RequirePositive(width, "width");
    RequirePositive(depth, "depth");
    Builder b;
    Face(b, Vector3(0), Vector3(width * 0.5f, 0, 0), Vector3(0, 0, depth * 0.5f), Math::Up);
    Mesh mesh = b.Finish();
    mesh.SetName("Plane");
    return mesh;
}

Mesh Primitives::Make(PrimitiveType type, const Vector3& size) {
    // Round shapes take their diameter from size.x; components a shape does not use are ignored,
    // even when they are zero or negative.
    switch (type) {
    case PrimitiveType::Box: return Box(size);
    case PrimitiveType::Sphere: return Sphere(size.x);
    case PrimitiveType::Capsule: return Capsule(size.x, size.y);
    case PrimitiveType::Cylinder: return Cylinder(size.x, size.y);
    case PrimitiveType::Plane: return Plane(size.x, size.z);
    case PrimitiveType::None: break;
    }
    throw ArgumentException("no primitive shape to build", "type");
}

namespace {

struct SharedTable {
    std::mutex mutex;
    // Sizes are compared exactly, so even slightly different floats get separate meshes.
    std::map<std::tuple<int, float, float, float>, std::shared_ptr<Mesh>> meshes;
};

SharedTable& SharedMeshes() {
    static SharedTable table;
    return table;
}

/// The size that matters for the shape, so equal shapes share one mesh.
Vector3 SignificantSize(PrimitiveType type, const Vector3& size) {
    // Has to keep the components that Make reads. Spheres of size (2, 5, 7) and (2, 1, 1) both get
    // the key (2, 0, 0).
    switch (type) {
    case PrimitiveType::Sphere: return {size.x, 0, 0};
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: return {size.x, size.y, 0};
    case PrimitiveType::Plane: return {size.x, 0, size.z};
    default: return size;
    }
}

} // namespace

std::shared_ptr<Mesh> Primitives::Shared(PrimitiveType type, const Vector3& size) {
    const Vector3 key = SignificantSize(type, size);
    auto& table = SharedMeshes();
    std::lock_guard lock(table.mutex);
    // The lookup inserts an empty slot. If Make throws, the slot stays empty and the next call
    // tries again. Building under the lock keeps two threads from making the same mesh twice.
    auto& slot = table.meshes[{static_cast<int>(type), key.x, key.y, key.z}];
    if (!slot) slot = std::make_shared<Mesh>(Make(type, size));
    return slot;
}

void Primitives::ClearShared() {
    auto& table = SharedMeshes();
    std::lock_guard lock(table.mutex);
    // Only the table's references go. Holders keep their meshes alive, and a later Shared call
    // builds a new one.
    table.meshes.clear();
}

} // namespace Engine::Render
