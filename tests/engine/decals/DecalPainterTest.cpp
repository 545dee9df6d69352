// Placement, pooling and expiry of painted decals over a small static scene: a floor whose top is at
// y = 0 and a wall whose face towards the origin is at x = 4.5 (layer 3).
#include "engine/core/PhaseHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/decals/DecalPainter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace Engine;
using namespace Engine::Decals;
using Engine::Physics::BoxCollider;

// Sets up a few box colliders and paints decals among them, either by casting a ray with
// PaintOnSurface or at a given point with Paint, then checks placement, reuse and expiry. The
// painter reports its live decals oldest first, while DecalObjects counts the game objects that
// carry a decal, pooled ones included; the two numbers together tell a reused object from a new
// one. Expiry and destruction are checked after running frames, with a step chosen by the test.
constexpr int WALL_LAYER = 3;

class DecalPainterTest : public EngineTest {
protected:
    void SetUp() override {
        Physics::RegisterTypes();
        Random::Seed(7);
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 0);
        Box("Wall", {5, 2, 0}, {1, 4, 4}, WALL_LAYER);
        // The trigger spans y = 0 to 2 around z = -3, right in the path of the first ray case. A
        // ray that counted triggers would stop at y = 2 and not reach the floor.
        Box("Zone", {0, 1, -3}, {2, 2, 2}, 0)->GetComponent<BoxCollider>()->SetIsTrigger(true);
        painter = GameObject::Create("Painter")->AddComponent<DecalPainter>();
    }
    static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Pooled decals are inactive yet still have their objects, hence the true argument. An object
    // already marked for destruction is left out, even while the scene still lists it.
    static int DecalObjects() {
        int n = 0;
        for (GameObject* go : SceneManager::AllObjects(true))
            if (go->GetComponent<Render::Decal>() && !go->IsDestroyRequested()) ++n;
        return n;
    }
    // Passes count * dt seconds of game time at a time scale of 1: Frames(9, 0.1f) is 0.9 s.
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(dt);
    }

    DecalPainter* painter = nullptr;
};

TEST_F(DecalPainterTest, PaintOnSurfaceLaysTheDecalOnTheFirstSolidSurfaceFacingItsNormal) {
    // An empty Point means that nothing may be painted. Point and Normal are filled in together,
    // because the test reads Normal as soon as it has seen a Point.
    struct Case {
        const char* Label;
        Vector3 Origin, Direction;
        float MaxDistance;
        int Mask;
        std::optional<Vector3> Point, Normal;
    };
    // The slanted ray starts at height 2 and moves as far along x as it falls, so it lands at x =
    // 1 + 2 = 3. In the masked case the shift binds before the ^, which flips the wall's bit out
    // of the full mask. The ray that is too short ends at y = 3 - 2.5 = 0.5, above the floor.
    const Case cases[] = {
        {"down onto the floor, through the trigger zone",
         {0, 3, -3},
         {0, -1, 0},
         10,
         Physics::ALL_LAYERS,
         Vector3{0, 0, -3},
         Vector3{0, 1, 0}},
        {"sideways onto the wall",
         {0, 1, 1},
         {1, 0, 0},
         10,
         Physics::ALL_LAYERS,
         Vector3{4.5f, 1, 1},
         Vector3{-1, 0, 0}},
        {"slanted onto the floor", {1, 2, 0}, {1, -1, 0}, 10, Physics::ALL_LAYERS, Vector3{3, 0, 0}, Vector3{0, 1, 0}},
        {"wall masked out: nothing", {0, 1, 1}, {1, 0, 0}, 10, 1 << WALL_LAYER ^ Physics::ALL_LAYERS, {}, {}},
        {"too short", {0, 3, 0}, {0, -1, 0}, 2.5f, Physics::ALL_LAYERS, {}, {}},
        {"into the open", {0, 1, 0}, {0, 1, 0}, 50, Physics::ALL_LAYERS, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Removes the decal of the previous case, which would otherwise upset the checks for no
        // live decals and for exactly one.
        painter->Clear();
        Render::Decal* decal = painter->PaintOnSurface(c.Origin, c.Direction, c.MaxDistance, c.Mask);
        if (!c.Point) {
            EXPECT_EQ(decal, nullptr);
            EXPECT_EQ(painter->LiveCount(), 0);
            continue;
        }
        ASSERT_NE(decal, nullptr);
        ASSERT_EQ(painter->LiveDecals(), std::vector<Render::Decal*>{decal});
        // The decal is lifted off the surface along its normal, so on the floor its centre is at y
        // = SurfaceOffset() and not at 0.
        const Vector3 expected = *c.Point + *c.Normal * painter->SurfaceOffset();
        EXPECT_LT(Math::Distance(decal->GetTransform().Position(), expected), 1e-3f);
        EXPECT_LT(Math::Angle(decal->Normal(), *c.Normal), 0.1f);
        EXPECT_LT(Math::Angle(decal->GetTransform().Forward(), *c.Normal), 0.1f);
        // The dot product is a corner's height above the decal's own plane. It stays 0 whatever
        // the random spin, since the spin turns the quad about the normal.
        for (const Vector3& corner : decal->Corners())
            EXPECT_NEAR(glm::dot(corner - expected, *c.Normal), 0, 1e-4f) << "the quad lies flat on the surface";
        EXPECT_TRUE(decal->IsActiveAndEnabled());
    }
}

TEST_F(DecalPainterTest, StyleSizesTheDecalAndEachGetsARandomSpin) {
    DecalStyle style;
    style.Size = {2, 1};
    style.Tint = {0, 1, 0, 1};
    style.Texture = "Generated/Drop";
    Render::Decal* a = painter->Paint({0, 0, 0}, {0, 1, 0}, style);
    Render::Decal* b = painter->Paint({1, 0, 0}, {0, 0, 0}, style);
    EXPECT_EQ(a->Size(), Vector2(2, 1));
    EXPECT_EQ(a->Tint(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(a->Texture(), "Generated/Drop");
    EXPECT_EQ(b->Normal(), Math::Up) << "a zero normal counts as up";
    // The seed from SetUp fixes both draws, so the outcome does not change between runs.
    EXPECT_NE(a->Angle(), b->Angle());
    for (float angle : {a->Angle(), b->Angle()}) {
        EXPECT_GE(angle, 0);
        EXPECT_LE(angle, 360);
    }
}

TEST_F(DecalPainterTest, BeyondMaxCountTheOldestDecalIsRecycled) {
    painter->SetMaxCount(3);
    std::vector<Render::Decal*> painted;
    // The first three calls make objects, the fourth takes over the one at x = 0 and the fifth the
    // one at x = 1. The decals left are at x = 2, 3 and 4, and painted holds repeated pointers.
    for (int i = 0; i < 5; ++i) painted.push_back(painter->Paint({float(i), 0, 0}, Math::Up));

    EXPECT_EQ(DecalObjects(), 3) << "no object is made beyond the maximum";
    EXPECT_EQ(Render::Decal::Active().size(), 3u);
    const std::vector<Render::Decal*> live = painter->LiveDecals();
    ASSERT_EQ(live.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(live[std::size_t(i)]->GetTransform().Position().x, float(i + 2), 1e-5f) << "oldest first";
    EXPECT_EQ(painted[3], painted[0]) << "the fourth reuses the first";

    // Lowering the maximum lets the oldest go at once.
    painter->SetMaxCount(1);
    ASSERT_EQ(painter->LiveCount(), 1);
    // Of x = 2, 3 and 4 the newest one stays.
    EXPECT_NEAR(painter->LiveDecals()[0]->GetTransform().Position().x, 4, 1e-5f);
    EXPECT_EQ(Render::Decal::Active().size(), 1u);
}

TEST_F(DecalPainterTest, DecalsExpireAfterTheirLifetimeAndTheirObjectsAreReused) {
    // A copy of the default style, so that the two decals differ in lifetime and not in anything
    // else.
    DecalStyle brief = painter->DefaultStyle();
    brief.Lifetime = 1;
    Render::Decal* shortLived = painter->Paint({0, 0, 0}, Math::Up, brief);
    Render::Decal* lasting = painter->Paint({1, 0, 0}, Math::Up);

    // Nine frames make 0.9 s, still within the lifetime of 1; two more make 1.1 s. Neither check
    // falls on exactly 1 s, where rounding of the summed steps could tip the result.
    Frames(9, 0.1f);
    EXPECT_EQ(painter->LiveCount(), 2);
    Frames(2, 0.1f);
    EXPECT_EQ(painter->LiveDecals(), std::vector<Render::Decal*>{lasting});
    EXPECT_FALSE(shortLived->IsActiveAndEnabled()) << "an expired decal is no longer drawn";

    EXPECT_EQ(painter->Paint({2, 0, 0}, Math::Up), shortLived) << "the pooled object is painted again";
    EXPECT_EQ(DecalObjects(), 2);

    // Game time drives expiry: a stopped clock keeps the decal.
    Render::Decal* again = painter->Paint({3, 0, 0}, Math::Up, brief);
    // With the clock running, twenty frames would be 2 s, twice the brief lifetime.
    Time::SetTimeScale(0);
    Frames(20, 0.1f);
    EXPECT_TRUE(again->IsActiveAndEnabled());
    // The time scale is global state, so it is put back once the check is done.
    Time::SetTimeScale(1);
}

TEST_F(DecalPainterTest, DestroyingThePainterRemovesItsDecals) {
    painter->Paint({0, 0, 0}, Math::Up);
    painter->Paint({1, 0, 0}, Math::Up);
    // Clear sends both decals to the pool and the next Paint takes one back. That leaves one live
    // and one pooled object, so the test covers the removal of both kinds.
    painter->Clear();
    painter->Paint({2, 0, 0}, Math::Up);
    ASSERT_EQ(DecalObjects(), 2);
    SceneManager::Destroy(painter->gameObject());
    // The destruction is carried through by running a frame, after which neither object may
    // remain.
    Frames(1, 0.02f);
    EXPECT_EQ(DecalObjects(), 0);
}

} // namespace
