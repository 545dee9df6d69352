#pragma once
// Meshes built from primitive shapes, centred on the origin with +Y up. One mesh per shape and size is
// made and shared by every renderer that asks for it.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace Engine::Render {

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Plane };

/// How `size` is read per shape: Box: the edge lengths; Sphere: diameter size.x; Capsule and Cylinder:
/// diameter size.x, total height size.y (along +Y); Plane: size.x by size.z on y = 0, facing +Y.
class Primitives {
public:
    /// Segments around a sphere, capsule or cylinder.
    static constexpr int RADIAL_SEGMENTS = 24;
    /// Segments from pole to pole of a sphere (half of them per capsule cap).
    static constexpr int SPHERE_RINGS = 16;

    static Mesh Box(const Vector3& size);
    static Mesh Sphere(float diameter);
    static Mesh Capsule(float diameter, float height);
    static Mesh Cylinder(float diameter, float height);
    static Mesh Plane(float width, float depth);
    /// A fresh mesh of the shape; throws ArgumentException for None or a non-positive size.
    static Mesh Make(PrimitiveType type, const Vector3& size);
    /// The shared mesh of this shape and size (made on first request).
    static std::shared_ptr<Mesh> Shared(PrimitiveType type, const Vector3& size);
    /// Forgets the shared meshes (tests).
    static void ClearShared();
};

} // namespace Engine::Render

template <>
struct Engine::EnumNames<Engine::Render::PrimitiveType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Render::PrimitiveType>> Values() {
        using P = Engine::Render::PrimitiveType;
        return {{"None", P::None},       {"Box", P::Box},           {"Sphere", P::Sphere},
                {"Capsule", P::Capsule}, {"Cylinder", P::Cylinder}, {"Plane", P::Plane}};
    }
};
