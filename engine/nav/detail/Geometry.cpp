// The walkable input of a build: the triangles of the static solid colliders of the chosen layers, in
// world space.
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine::Nav {
namespace {

/// Appends the triangles of `shape` posed by `toWorld` (which carries the transform's scale).
class Appender {
public:
    Appender(const Matrix4& toWorld, std::vector<Vector3>& vertices, std::vector<int>& triangles)
        : _toWorld(toWorld), _vertices(vertices), _triangles(triangles), _base(static_cast<int>(vertices.size())) {}

    int Vertex(const Vector3& local) {
        _vertices.push_back(Vector3(_toWorld * glm::vec4(local, 1)));
        return static_cast<int>(_vertices.size()) - 1 - _base;
    }
    /// A triangle of vertex numbers local to this shape; (b - a) x (c - a) points out of the shape.
    void Triangle(int a, int b, int c) { _triangles.insert(_triangles.end(), {_base + a, _base + b, _base + c}); }

    void Box(const Vector3& center, const Vector3& size) {
        const Vector3 h = size * 0.5f;
        for (int i = 0; i < 8; ++i)
            Vertex(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
        // Faces as corner numbers (bit 0 x, bit 1 y, bit 2 z); Recast needs only the top faces' winding
        // right (counter-clockwise seen from above in its right-handed frame), the rest only close the box.
        static constexpr int QUADS[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                                            {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& q : QUADS) {
            Triangle(q[0], q[1], q[2]);
            Triangle(q[0], q[2], q[3]);
        }
    }

    /// A capsule along `axis` (a sphere when `halfLength` is 0) as a ring polyhedron.
    void Capsule(const Vector3& center, float radius, float halfLength, int axis) {
        constexpr int RINGS = 4;    // per hemisphere, pole excluded
        constexpr int SEGMENTS = 8; // around the axis
        auto place = [&](float along, float x, float y) {
            Vector3 p(0);
            p[axis] = along;
            p[(axis + 1) % 3] = x;
            p[(axis + 2) % 3] = y;
            return center + p;
        };
        const int bottom = Vertex(place(-halfLength - radius, 0, 0));
        for (int half = 0; half < 2; ++half)
            for (int r = 0; r < RINGS; ++r) {
                const int k = half == 0 ? r + 1 : RINGS - r; // latitude step from the pole
                const float angle = 1.5707963f * static_cast<float>(k) / RINGS;
                const float rr = radius * std::sin(angle);
                const float along = (half == 0 ? -1.0f : 1.0f) * (halfLength + radius * std::cos(angle));
                for (int s = 0; s < SEGMENTS; ++s) {
                    const float a = 6.2831853f * static_cast<float>(s) / SEGMENTS;
                    Vertex(place(along, rr * std::cos(a), rr * std::sin(a)));
                }
            }
        const int top = Vertex(place(halfLength + radius, 0, 0));
        const int ringCount = RINGS * 2;
        auto at = [&](int ring, int s) { return bottom + 1 + ring * SEGMENTS + (s % SEGMENTS); };
        for (int s = 0; s < SEGMENTS; ++s) {
            Triangle(bottom, at(0, s + 1), at(0, s));
            Triangle(top, at(ringCount - 1, s), at(ringCount - 1, s + 1));
            for (int r = 0; r + 1 < ringCount; ++r) {
                Triangle(at(r, s), at(r, s + 1), at(r + 1, s + 1));
                Triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
            }
        }
    }

    void Mesh(const Vector3& center, const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
        for (const auto& v : vertices) Vertex(center + v);
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            Triangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    }

private:
    Matrix4 _toWorld;
    std::vector<Vector3>& _vertices;
    std::vector<int>& _triangles;
    int _base;
};

bool IsWalkableSource(const Collider& c, int layerMask) {
    if (!c.IsActiveAndEnabled() || c.IsTrigger() || c.AttachedRigidbody()) return false;
    const int layer = c.Layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

} // namespace

void NavMesh::CollectGeometry(int layerMask, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
    for (Collider* collider : SceneManager::FindObjectsOfType<Collider>()) {
        if (!IsWalkableSource(*collider, layerMask)) continue;
        const Physics::ColliderShape shape = collider->Shape();
        Appender out(collider->GetTransform().LocalToWorld(), vertices, triangles);
        switch (shape.Kind) {
        case Physics::ShapeKind::Box: out.Box(shape.Center, shape.Size); break;
        case Physics::ShapeKind::Sphere: out.Capsule(shape.Center, shape.Radius, 0, 1); break;
        case Physics::ShapeKind::Capsule:
            out.Capsule(shape.Center, shape.Radius, std::max(0.0f, shape.Height * 0.5f - shape.Radius),
                        std::clamp(shape.Direction, 0, 2));
            break;
        case Physics::ShapeKind::Mesh:
            if (shape.Vertices && shape.Triangles) out.Mesh(shape.Center, *shape.Vertices, *shape.Triangles);
            break;
        }
    }
}

} // namespace Engine::Nav
