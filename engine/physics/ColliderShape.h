#pragma once
// The geometry a collider describes, in its own transform's space before that transform's scale.
#include "engine/core/Math.h"

#include <vector>

namespace Engine::Physics {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ColliderShape {
    ShapeKind Kind = ShapeKind::Box;
    /// Offset of the shape's centre from the transform's origin (scaled with the transform).
    Vector3 Center{0};
    /// Box: edge lengths.
    Vector3 Size{1};
    /// Sphere and capsule radius.
    float Radius = 0.5f;
    /// Capsule: length from end to end, the caps included.
    float Height = 2;
    /// Capsule axis: 0 X, 1 Y, 2 Z.
    int Direction = 1;
    /// Mesh: vertices and three indices per triangle (owned by the collider).
    const std::vector<Vector3>* Vertices = nullptr;
    const std::vector<int>* Triangles = nullptr;
};

} // namespace Engine::Physics
