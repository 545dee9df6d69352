// Primitive meshes: sizes, streams, winding and sharing.
#include "engine/core/Errors.h"
#include "engine/render/Primitives.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::Render;

namespace {

// Runs one table of shapes through two parameterised tests, then checks curved surfaces, mesh
// sharing and rejected sizes on their own. Each row of SHAPES holds the arguments for
// Primitives::Make and the mesh expected back, so a new row gets both table tests without further
// code. The first test compares counts, bounds and normals, and the second walks the triangles to
// check winding and closure. The sharing test clears the shared meshes itself, since it compares
// mesh identity.
struct Shape {
    const char* name;
    PrimitiveType type;
    // Full extents, read by type: the sphere uses only x as its diameter, the capsule and cylinder
    // take x as diameter and y as total height, and the plane uses x and z.
    Vector3 size;
    int vertices;
    std::size_t indices;
    Vector3 min;
    Vector3 max;
    bool closed;
};

// GoogleTest finds this by argument-dependent lookup and prints the shape's name for a parameter.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

constexpr int SEG = Primitives::RADIAL_SEGMENTS;
constexpr int RINGS = Primitives::SPHERE_RINGS;

// Each ring repeats its first vertex at the seam, hence SEG + 1. The capsule has one ring more
// than the sphere, and so one more band of 2 * SEG triangles. Each cylinder cap adds a centre
// vertex to its own rim, giving SEG + 2.
const Shape SHAPES[] = {
    {"Box", PrimitiveType::Box, {2, 3, 4}, 24, 36, {-1, -1.5f, -2}, {1, 1.5f, 2}, true},
    // Rings of (segments + 1) vertices; the triangles that would meet at a pole are left out.
    {"Sphere",
     PrimitiveType::Sphere,
     {2, 0, 0},
     (RINGS + 1) * (SEG + 1),
     std::size_t(RINGS* SEG * 2 - 2 * SEG) * 3,
     {-1, -1, -1},
     {1, 1, 1},
     true},
    {"Capsule",
     PrimitiveType::Capsule,
     {1, 3, 0},
     (RINGS + 2) * (SEG + 1),
     std::size_t((RINGS + 1) * SEG * 2 - 2 * SEG) * 3,
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f},
     true},
    {"Cylinder",
     PrimitiveType::Cylinder,
     {2, 4, 0},
     2 * (SEG + 1) + 2 * (SEG + 2),
     std::size_t(SEG * 2 + SEG * 2) * 3,
     {-1, -2, -1},
     {1, 2, 1},
     true},
    {"Plane", PrimitiveType::Plane, {60, 0, 40}, 4, 6, {-30, 0, -20}, {30, 0, 20}, false},
};

class PrimitiveShapes : public EngineTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(PrimitiveShapes, HaveTheirCountsBoundsAndOneUnitNormalPerVertex) {
    const Shape& s = GetParam();
    const Mesh mesh = Primitives::Make(s.type, s.size);
    EXPECT_EQ(mesh.VertexCount(), s.vertices);
    ASSERT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_EQ(mesh.GetTriangles(0).size(), s.indices);
    ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size());
    ASSERT_EQ(mesh.GetUVs(0).size(), mesh.Vertices().size());
    for (const Vector3& n : mesh.Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.GetBounds().Min[axis], s.min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh.GetBounds().Max[axis], s.max[axis], 1e-4f) << "axis " << axis;
    }
}

TEST_P(PrimitiveShapes, FaceOutwardsAndCloseUpWhereTheyAreSolid) {
    const Shape& s = GetParam();
    const Mesh mesh = Primitives::Make(s.type, s.size);
    const auto& p = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& tris = mesh.GetTriangles(0);
    Vector3 areaSum(0);
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        // The cross product is twice the triangle's area, pointing to its front side; swapping two
        // indices would flip it.
        const Vector3 face = glm::cross(p[tris[t + 1]] - p[tris[t]], p[tris[t + 2]] - p[tris[t]]);
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3 << " is degenerate";
        // Front faces wind clockwise seen from outside: the face normal agrees with the vertex normals.
        EXPECT_GT(glm::dot(face, n[tris[t]] + n[tris[t + 1]] + n[tris[t + 2]]), 0.0f) << "triangle " << t / 3;
        areaSum += face;
    }
    // The area vectors of a closed surface cancel out.
    if (s.closed) {
        // On the 2 x 3 x 4 box the +X side adds 24 along X and the -X side takes it away. The open
        // plane would leave 2 * 60 * 40 = 4800, so it is excluded.
        EXPECT_NEAR(glm::length(areaSum), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveShapes, ::testing::ValuesIn(SHAPES),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

using PrimitivesTest = EngineTest;

TEST_F(PrimitivesTest, SphereAndCapsuleVerticesLieOnTheirSurfaces) {
    const Mesh sphere = Primitives::Sphere(3);
    for (std::size_t i = 0; i < sphere.Vertices().size(); ++i) {
        EXPECT_NEAR(glm::length(sphere.Vertices()[i]), 1.5f, 1e-4f);
        EXPECT_LT(glm::distance(sphere.Normals()[i], sphere.Vertices()[i] / 1.5f), 1e-4f);
    }
    // A capsule is a cylinder of radius r around the segment between its cap centres.
    const Mesh capsule = Primitives::Capsule(1, 4);
    for (const Vector3& v : capsule.Vertices()) {
        // With diameter 1 and height 4 the cap centres lie at y = ±1.5. A pole at y = 2 clamps to
        // 1.5 and is 0.5 away.
        const Vector3 axisPoint(0, std::clamp(v.y, -1.5f, 1.5f), 0);
        EXPECT_NEAR(glm::distance(v, axisPoint), 0.5f, 1e-4f);
    }
}

TEST_F(PrimitivesTest, EqualShapesShareOneMeshAndOtherSizesGetTheirOwn) {
    Primitives::ClearShared();
    auto a = Primitives::Shared(PrimitiveType::Box, {1, 2, 3});
    auto b = Primitives::Shared(PrimitiveType::Box, {1, 2, 3});
    auto c = Primitives::Shared(PrimitiveType::Box, {1, 2, 4});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Only the sphere's diameter matters.
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Sphere, {1, 5, 7}),
              Primitives::Shared(PrimitiveType::Sphere, {1, 0, 0}));
    Primitives::ClearShared();
    EXPECT_NE(Primitives::Shared(PrimitiveType::Box, {1, 2, 3}), a) << "cleared meshes are made anew";
}

TEST_F(PrimitivesTest, RejectNoShapeAndSizesThatAreNotPositive) {
    EXPECT_THROW(Primitives::Make(PrimitiveType::None, {1, 1, 1}), ArgumentException);
    EXPECT_THROW(Primitives::Box({1, 0, 1}), ArgumentOutOfRangeException);
    EXPECT_THROW(Primitives::Sphere(-1), ArgumentOutOfRangeException);
    // NaN compares false with every number, so a check written as size <= 0 would let it through.
    EXPECT_THROW(Primitives::Plane(1, std::nanf("")), ArgumentOutOfRangeException);
}

} // namespace
