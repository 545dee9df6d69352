// One table per query over a small scene laid out along the X axis at y = 1:
//   BoxA     static box, 1 m, x = 3 (faces at 2.5 and 3.5), layer 0
//   SphereB  static sphere, r 0.5, x = 6, layer 9
//   Zone     static trigger box, 1 m, x = 9, layer 0
//   BoxD     dynamic box (no gravity), 1 m, x = 12, layer 0
// and off the axis: CapsuleE (r 0.5, height 2, along Y) at (0, 1, 5), and Tilted, a 1 m box scaled
// (2, 1, 1) and turned 90° about Y at (0, 1, -5) (so 2 m long along Z).
#include "PhysicsFixture.h"

#include "engine/physics/Queries.h"

#include <optional>

namespace PhysicsTests {
namespace {

constexpr int SPHERE_LAYER = 9;
constexpr int NOT_DEFAULT = ~1; // every layer but 0
// A mask holds one bit per layer, so layer 9 is 1 << 9 = 512.
constexpr int ONLY_SPHERE = 1 << SPHERE_LAYER;
using Q = QueryTriggerInteraction;

class QueriesTest : public PhysicsTest {
protected:
    // The order of creation matters: the overlap tests expect names in exactly this order, from
    // BoxA to Tilted. A new object here also has to stay clear of the axis or be added to the
    // tables.
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("BoxA", {3, 1, 0}, Vector3(1));
        Ball("SphereB", {6, 1, 0}, 0.5f, 0, SPHERE_LAYER);
        Box("Zone", {9, 1, 0}, Vector3(1))->GetComponent<BoxCollider>()->SetIsTrigger(true);
        GameObject* d = Box("BoxD", {12, 1, 0}, Vector3(1), 1);
        // Without gravity BoxD would stay at y = 1 if a test stepped the world, so the distances
        // in the tables hold.
        BodyOf(d)->SetUseGravity(false);
        GameObject* e = Object("CapsuleE", {0, 1, 5});
        // Left at its default size and axis. The closest-point cases rely on those being radius
        // 0.5, height 2, along Y.
        e->AddComponent<CapsuleCollider>();
        GameObject* tilted = Box("Tilted", {0, 1, -5}, Vector3(1));
        tilted->GetTransform().SetLocalScale({2, 1, 1});
        // The scale stretches the box along its own X, and the turn swings that side onto world Z.
        // It then covers z from -6 to -4 and x from -0.5 to 0.5.
        tilted->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    }
    void TearDown() override {
        // The switch belongs to the world and not to a test, and the raycast table leaves it at
        // whatever its last case used. TearDown also runs after a failed ASSERT, so the next test
        // starts with triggers included.
        PhysicsWorld::SetQueriesHitTriggers(true);
        PhysicsTest::TearDown();
    }
    static std::string NameOf(const Collider* c) { return c ? c->gameObject()->Name() : "none"; }
    // Returns the collider of the first object with that name, or null when no object has it.
    static Collider* ColliderOf(const std::string& name) {
        for (GameObject* go : SceneManager::AllObjects())
            if (go->Name() == name) return go->GetComponent<Collider>();
        return nullptr;
    }
};

struct ExpectedHit {
    std::string Name;
    float Distance = 0;
};

std::string Describe(std::span<const RaycastHit> hits) {
    std::string out;
    for (auto& h : hits)
        out += (h.Collider ? h.Collider->gameObject()->Name() : "?") + "@" + std::to_string(h.Distance) + " ";
    return out;
}

// Hits are compared by index, so the order counts as well as the content. The ASSERTs leave this
// function only, and the caller carries on with its next case. The size check comes first so that
// indexing `expected` cannot run past its end.
void ExpectHits(std::span<const RaycastHit> hits, const std::vector<ExpectedHit>& expected, float tolerance = 0.01f) {
    ASSERT_EQ(hits.size(), expected.size()) << Describe(hits);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        ASSERT_NE(hits[i].Collider, nullptr);
        EXPECT_EQ(hits[i].Collider->gameObject()->Name(), expected[i].Name) << "hit " << i << ": " << Describe(hits);
        EXPECT_NEAR(hits[i].Distance, expected[i].Distance, tolerance) << "hit " << i;
    }
}

// ---- Raycast ------------------------------------------------------------------------------------

struct RayCase {
    const char* Label;
    Vector3 Origin, Direction;
    float MaxDistance;
    int Mask;
    Q Triggers;
    // The world-wide switch, set before the case is cast. It decides the outcome only when
    // Triggers is UseGlobal; Ignore and Collide override it.
    bool GlobalTriggers;
    // Empty means the ray must miss, and Normal is then not looked at.
    std::optional<ExpectedHit> Hit;
    Vector3 Normal{0};
};

TEST_F(QueriesTest, RaycastFindsTheNearestHitUnderTheMaskAndTriggerRules) {
    const float inf = INFINITE_DISTANCE;
    // Distances run from the origin to the near face. From x = 7 the Zone's face at 8.5 gives 1.5,
    // and BoxD's at 11.5 gives 4.5 once triggers are passed over. A ray that starts inside a
    // collider does not report it: from x = 3 the first hit is SphereB at 5.5 - 3 = 2.5. A zero
    // direction is a miss, not an error.
    const std::vector<RayCase> cases = {
        {"nearest along +X",
         {0, 1, 0},
         {1, 0, 0},
         inf,
         ALL_LAYERS,
         Q::UseGlobal,
         true,
         ExpectedHit{"BoxA", 2.5f},
         {-1, 0, 0}},
        {"unnormalised direction",
         {0, 1, 0},
         {4, 0, 0},
         inf,
         ALL_LAYERS,
         Q::UseGlobal,
         true,
         ExpectedHit{"BoxA", 2.5f},
         {-1, 0, 0}},
        {"short of the first face", {0, 1, 0}, {1, 0, 0}, 2.4f, ALL_LAYERS, Q::UseGlobal, true, std::nullopt},
        {"starting inside BoxA skips it",
         {3, 1, 0},
         {1, 0, 0},
         inf,
         ALL_LAYERS,
         Q::UseGlobal,
         true,
         ExpectedHit{"SphereB", 2.5f},
         {-1, 0, 0}},
        {"mask without layer 0",
         {0, 1, 0},
         {1, 0, 0},
         inf,
         NOT_DEFAULT,
         Q::UseGlobal,
         true,
         ExpectedHit{"SphereB", 5.5f},
         {-1, 0, 0}},
        {"global default hits triggers",
         {7, 1, 0},
         {1, 0, 0},
         inf,
         ALL_LAYERS,
         Q::UseGlobal,
         true,
         ExpectedHit{"Zone", 1.5f},
         {-1, 0, 0}},
        {"Ignore passes triggers",
         {7, 1, 0},
         {1, 0, 0},
         inf,
         ALL_LAYERS,
         Q::Ignore,
         true,
         ExpectedHit{"BoxD", 4.5f},
         {-1, 0, 0}},
        {"global off passes triggers",
         {7, 1, 0},
         {1, 0, 0},
         inf,
         ALL_LAYERS,
         Q::UseGlobal,
         false,
         ExpectedHit{"BoxD", 4.5f},
         {-1, 0, 0}},
        {"Collide overrides global off",
         {7, 1, 0},
         {1, 0, 0},
         inf,
         ALL_LAYERS,
         Q::Collide,
         false,
         ExpectedHit{"Zone", 1.5f},
         {-1, 0, 0}},
        {"from above onto the sphere",
         {6, 5, 0},
         {0, -1, 0},
         inf,
         ALL_LAYERS,
         Q::UseGlobal,
         true,
         ExpectedHit{"SphereB", 3.5f},
         {0, 1, 0}},
        {"away from everything", {0, 1, 0}, {-1, 0, 0}, inf, ALL_LAYERS, Q::UseGlobal, true, std::nullopt},
        {"zero direction", {0, 1, 0}, {0, 0, 0}, inf, ALL_LAYERS, Q::UseGlobal, true, std::nullopt},
    };
    for (const auto& c : cases) {
        // Adds the label to a failure message, as the cases share the same assertions.
        SCOPED_TRACE(c.Label);
        PhysicsWorld::SetQueriesHitTriggers(c.GlobalTriggers);
        RaycastHit hit;
        const bool found = Raycast(c.Origin, c.Direction, hit, c.MaxDistance, c.Mask, c.Triggers);
        // Stops at the first mismatch, because the lines below would read a hit that one side does
        // not have.
        ASSERT_EQ(found, c.Hit.has_value()) << NameOf(hit.Collider);
        // The overload without a hit result must give the same answer as the one with it.
        EXPECT_EQ(Raycast(c.Origin, c.Direction, c.MaxDistance, c.Mask, c.Triggers), found);
        // An expected miss leaves `c.Hit` empty, so it must not be dereferenced below.
        if (!found) continue;
        EXPECT_EQ(NameOf(hit.Collider), c.Hit->Name);
        EXPECT_NEAR(hit.Distance, c.Hit->Distance, 0.01f);
        // Distance is a length, not a multiple of the direction passed in. For {4, 0, 0} the hit
        // is at 2.5 and not 2.5 / 4 = 0.625, which is why the direction is normalised here.
        EXPECT_TRUE(Near(hit.Point, c.Origin + Math::Normalize(c.Direction) * hit.Distance, 1e-3f));
        EXPECT_TRUE(Near(hit.Normal, c.Normal, 0.01f));
    }
}

TEST_F(QueriesTest, HitNamesTheRigidbodyAndItsTransform) {
    RaycastHit hit;
    // Ignoring triggers lets the ray pass the Zone and reach BoxD, the one collider in the scene
    // with a rigidbody.
    ASSERT_TRUE(Raycast({7, 1, 0}, {1, 0, 0}, hit, INFINITE_DISTANCE, ALL_LAYERS, Q::Ignore));
    GameObject* d = hit.Collider->gameObject();
    EXPECT_EQ(hit.Rigidbody, d->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.GetTransform(), &d->GetTransform());
    ASSERT_TRUE(Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.Rigidbody, nullptr) << "a static collider has no rigidbody";
    // With no rigidbody to name, the hit falls back to the collider's own transform.
    EXPECT_EQ(hit.GetTransform(), &hit.Collider->GetTransform());
}

// ---- Linecast -----------------------------------------------------------------------------------

struct LineCase {
    const char* Label;
    // The order matters: the line runs from Start to End and the distance is measured from Start.
    Vector3 Start, End;
    Q Triggers;
    std::optional<ExpectedHit> Hit;
};

TEST_F(QueriesTest, LinecastStopsAtTheSegmentEnd) {
    // Going backwards the far faces come first. From x = 10 the Zone's face at 9.5 is 0.5 away,
    // and with triggers ignored SphereB's side at 6.5 is 3.5 away. A line of zero length has no
    // direction and hits nothing, even where its point is valid.
    const std::vector<LineCase> cases = {
        {"reaches BoxA", {0, 1, 0}, {10, 1, 0}, Q::UseGlobal, ExpectedHit{"BoxA", 2.5f}},
        {"ends before BoxA", {0, 1, 0}, {2.4f, 1, 0}, Q::UseGlobal, std::nullopt},
        {"backwards meets the trigger", {10, 1, 0}, {0, 1, 0}, Q::UseGlobal, ExpectedHit{"Zone", 0.5f}},
        {"backwards past the trigger", {10, 1, 0}, {0, 1, 0}, Q::Ignore, ExpectedHit{"SphereB", 3.5f}},
        {"zero length", {0, 1, 0}, {0, 1, 0}, Q::UseGlobal, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        RaycastHit hit;
        const bool found = Linecast(c.Start, c.End, hit, ALL_LAYERS, c.Triggers);
        ASSERT_EQ(found, c.Hit.has_value()) << NameOf(hit.Collider);
        if (!found) continue;
        EXPECT_EQ(NameOf(hit.Collider), c.Hit->Name);
        EXPECT_NEAR(hit.Distance, c.Hit->Distance, 0.01f);
    }
}

// ---- RaycastNonAlloc / RaycastAll ---------------------------------------------------------------

struct RayAllCase {
    const char* Label;
    Vector3 Origin;
    // The length of the buffer handed to the query, which limits how many hits come back.
    int Capacity;
    int Mask;
    Q Triggers;
    std::vector<ExpectedHit> Hits;
};

// With too little room the nearest hits must be kept, whatever order they are found in: a buffer
// of two holds 2.5 and 5.5 and drops 8.5 and 11.5. As with a single ray, the box around the origin
// is left out.
TEST_F(QueriesTest, RaycastNonAllocReturnsEveryHitNearestFirst) {
    const std::vector<RayAllCase> cases = {
        {"all four",
         {0, 1, 0},
         8,
         ALL_LAYERS,
         Q::UseGlobal,
         {{"BoxA", 2.5f}, {"SphereB", 5.5f}, {"Zone", 8.5f}, {"BoxD", 11.5f}}},
        {"buffer of two keeps the nearest",
         {0, 1, 0},
         2,
         ALL_LAYERS,
         Q::UseGlobal,
         {{"BoxA", 2.5f}, {"SphereB", 5.5f}}},
        {"triggers ignored", {0, 1, 0}, 8, ALL_LAYERS, Q::Ignore, {{"BoxA", 2.5f}, {"SphereB", 5.5f}, {"BoxD", 11.5f}}},
        {"mask of the sphere's layer", {0, 1, 0}, 8, ONLY_SPHERE, Q::UseGlobal, {{"SphereB", 5.5f}}},
        {"starting inside BoxA",
         {3, 1, 0},
         8,
         ALL_LAYERS,
         Q::UseGlobal,
         {{"SphereB", 2.5f}, {"Zone", 5.5f}, {"BoxD", 8.5f}}},
        {"empty buffer", {0, 1, 0}, 0, ALL_LAYERS, Q::UseGlobal, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        // A capacity of 0 makes an empty vector. Its data pointer may be null, which is fine for a
        // span of length 0.
        std::vector<RaycastHit> buffer(static_cast<std::size_t>(c.Capacity));
        const int n = RaycastNonAlloc(c.Origin, {1, 0, 0}, buffer, INFINITE_DISTANCE, c.Mask, c.Triggers);
        // Only the first n elements were written; the rest of the buffer still holds default hits
        // and must not be compared.
        ExpectHits(std::span<const RaycastHit>(buffer.data(), static_cast<std::size_t>(n)), c.Hits);
    }
    // Starts with one default hit, so that appending instead of replacing would give four
    // elements. The reach of 9 takes in the Zone at 8.5 and stops short of BoxD at 11.5.
    std::vector<RaycastHit> all{RaycastHit{}};
    EXPECT_EQ(RaycastAll({0, 1, 0}, {1, 0, 0}, all, 9.0f), 3) << "RaycastAll replaces the vector's contents";
    ExpectHits(all, {{"BoxA", 2.5f}, {"SphereB", 5.5f}, {"Zone", 8.5f}});
}

// ---- SphereCastNonAlloc -------------------------------------------------------------------------

struct SweepCase {
    const char* Label;
    Vector3 Origin, Direction;
    float MaxDistance;
    int Capacity;
    int Mask;
    Q Triggers;
    std::vector<ExpectedHit> Hits;
    // Grazing contacts get a wider margin, because a small error in height there turns into a
    // larger one in distance.
    float Tolerance = 0.01f;
};

TEST_F(QueriesTest, SphereCastReportsEveryColliderItMeetsAndThoseAtItsStart) {
    const float inf = INFINITE_DISTANCE;
    // Distance is how far the sphere's centre travels, with radius 0.5. Head on, BoxA is met at
    // 2.5 - 0.5 = 2 and SphereB at 6 - 1 = 5. Off centre, the path is 0.4 above the box's edge, so
    // contact comes sqrt(0.25 - 0.16) = 0.3 early, at 2.2. For SphereB it is 6 - sqrt(1 - 0.81) =
    // 5.564. Unlike a ray, a sweep does report what it overlaps at its start, at distance 0.
    const std::vector<SweepCase> cases = {
        {"head on",
         {0, 1, 0},
         {1, 0, 0},
         inf,
         8,
         ALL_LAYERS,
         Q::UseGlobal,
         {{"BoxA", 2}, {"SphereB", 5}, {"Zone", 8}, {"BoxD", 11}}},
        // Grazing the box's top edge and the sphere's upper side.
        {"off centre",
         {0, 1.9f, 0},
         {1, 0, 0},
         inf,
         8,
         ALL_LAYERS,
         Q::Ignore,
         {{"BoxA", 2.2f}, {"SphereB", 5.564f}, {"BoxD", 11.2f}},
         0.06f},
        {"starting inside BoxA",
         {3, 1, 0},
         {1, 0, 0},
         inf,
         8,
         ALL_LAYERS,
         Q::UseGlobal,
         {{"BoxA", 0}, {"SphereB", 2}, {"Zone", 5}, {"BoxD", 8}}},
        {"zero length is an overlap", {3.9f, 1, 0}, {1, 0, 0}, 0, 8, ALL_LAYERS, Q::UseGlobal, {{"BoxA", 0}}},
        {"zero direction is an overlap", {3.9f, 1, 0}, {0, 0, 0}, inf, 8, ALL_LAYERS, Q::UseGlobal, {{"BoxA", 0}}},
        {"buffer of one keeps the nearest", {0, 1, 0}, {1, 0, 0}, inf, 1, ALL_LAYERS, Q::UseGlobal, {{"BoxA", 2}}},
        {"buffer of one keeps the start overlap",
         {3, 1, 0},
         {1, 0, 0},
         inf,
         1,
         ALL_LAYERS,
         Q::UseGlobal,
         {{"BoxA", 0}}},
        {"mask without layer 0", {0, 1, 0}, {1, 0, 0}, inf, 8, NOT_DEFAULT, Q::UseGlobal, {{"SphereB", 5}}},
        {"triggers ignored", {7.2f, 1, 0}, {1, 0, 0}, inf, 8, ALL_LAYERS, Q::Ignore, {{"BoxD", 3.8f}}},
        {"short sweep", {0, 1, 0}, {1, 0, 0}, 3, 8, ALL_LAYERS, Q::UseGlobal, {{"BoxA", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        std::vector<RaycastHit> buffer(static_cast<std::size_t>(c.Capacity));
        // The radius is fixed at 0.5 for the whole table, and the expected distances are worked
        // out from it.
        const int n = SphereCastNonAlloc(c.Origin, 0.5f, c.Direction, buffer, c.MaxDistance, c.Mask, c.Triggers);
        const std::span<const RaycastHit> hits(buffer.data(), static_cast<std::size_t>(n));
        ExpectHits(hits, c.Hits, c.Tolerance);
        // Zero for the zero-direction case, where the start overlap must then carry a zero normal.
        // NaN components would fail the comparison below, since NaN does not equal itself.
        const Vector3 dir = Math::Normalize(c.Direction);
        for (const RaycastHit& h : hits) {
            // Exactly 0 marks an overlap at the start. No surface was met there, so the point is
            // zero and the normal is the sweep direction reversed.
            if (h.Distance == 0) {
                EXPECT_EQ(h.Point, Vector3(0)) << NameOf(h.Collider);
                EXPECT_EQ(h.Normal, -dir) << NameOf(h.Collider);
            } else {
                // The dot product of two unit vectors cannot go below -1, so the extra 0.01 only
                // absorbs rounding while still catching a normal that is too long.
                EXPECT_GT(glm::dot(h.Normal, dir), -1.01f);
                EXPECT_LT(glm::dot(h.Normal, dir), 0) << "a sweep's normal faces back along it";
                // ClosestPoint returns a surface or inside point unchanged, so this distance grows
                // only when the reported point lies outside the collider.
                EXPECT_NEAR(glm::length(h.Collider->ClosestPoint(h.Point) - h.Point), 0, 0.05f)
                    << "the point lies on " << NameOf(h.Collider);
            }
        }
    }
}

// ---- OverlapSphereNonAlloc / OverlapBoxNonAlloc -------------------------------------------------

struct OverlapCase {
    const char* Label;
    Vector3 Center;
    Vector3 Size; // sphere: x is the radius; box: half extents
    Quaternion Rotation;
    int Capacity;
    int Mask;
    Q Triggers;
    // Expected names in the order the query must list them.
    std::vector<std::string> Names;
};

// No turn, for the cases where orientation plays no part.
const Quaternion NONE = Math::Identity();

// Compares the two lists in order, so the right colliders in the wrong sequence also fail. A null
// entry shows up as "null" instead of crashing the test.
void ExpectNames(std::span<Collider* const> found, const std::vector<std::string>& names) {
    std::vector<std::string> got;
    for (Collider* c : found) got.push_back(c ? c->gameObject()->Name() : "null");
    EXPECT_EQ(got, names);
}

// Radius 1.1 at x = 4.5 reaches from 3.4 to 5.6, just past BoxA's face at 3.5 and SphereB's at
// 5.5. At x = 4.7 with radius 1.3 it goes 0.1 into BoxA but 0.5 into SphereB, so a buffer of one
// must keep SphereB although BoxA was created first. Depth decides what stays; creation order
// decides how the kept ones are listed.
TEST_F(QueriesTest, OverlapSphereListsCollidersInCreationOrderAndKeepsTheNearest) {
    const std::vector<OverlapCase> cases = {
        {"inside BoxA", {3, 1, 0}, Vector3(0.1f), NONE, 8, ALL_LAYERS, Q::UseGlobal, {"BoxA"}},
        {"between box and sphere", {4.5f, 1, 0}, Vector3(1.1f), NONE, 8, ALL_LAYERS, Q::UseGlobal, {"BoxA", "SphereB"}},
        {"buffer of one keeps the deeper", {4.7f, 1, 0}, Vector3(1.3f), NONE, 1, ALL_LAYERS, Q::UseGlobal, {"SphereB"}},
        {"mask without the sphere's layer", {4.5f, 1, 0}, Vector3(1.1f), NONE, 8, ~ONLY_SPHERE, Q::UseGlobal, {"BoxA"}},
        {"trigger included", {9, 1, 0}, Vector3(0.2f), NONE, 8, ALL_LAYERS, Q::UseGlobal, {"Zone"}},
        {"trigger ignored", {9, 1, 0}, Vector3(0.2f), NONE, 8, ALL_LAYERS, Q::Ignore, {}},
        {"empty space", {0, 10, 0}, Vector3(1), NONE, 8, ALL_LAYERS, Q::UseGlobal, {}},
        {"everything",
         {7, 1, 0},
         Vector3(10),
         NONE,
         8,
         ALL_LAYERS,
         Q::UseGlobal,
         {"BoxA", "SphereB", "Zone", "BoxD", "CapsuleE", "Tilted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        std::vector<Collider*> buffer(static_cast<std::size_t>(c.Capacity), nullptr);
        // Only Size.x is used, as the radius.
        const int n = OverlapSphereNonAlloc(c.Center, c.Size.x, buffer, c.Mask, c.Triggers);
        ExpectNames(std::span<Collider* const>(buffer.data(), static_cast<std::size_t>(n)), c.Names);
    }
}

TEST_F(QueriesTest, OverlapBoxHonoursOrientationMaskAndTriggers) {
    // The bar covers x from 3.45 to 5.55 and dips 0.05 into both neighbours. Turned 90° about Y it
    // covers just 4.4 to 4.6 and touches neither, which shows that the rotation is applied. The
    // probe at z = -5.9 lies inside Tilted only because of its scale, as an unscaled box would end
    // at -5.5; the one at -6.1 reaches -6.05, just past the end at -6.
    const std::vector<OverlapCase> cases = {
        {"inside BoxA", {3, 1, 0}, Vector3(0.1f), NONE, 8, ALL_LAYERS, Q::UseGlobal, {"BoxA"}},
        {"bar reaching box and sphere",
         {4.5f, 1, 0},
         {1.05f, 0.1f, 0.1f},
         NONE,
         8,
         ALL_LAYERS,
         Q::UseGlobal,
         {"BoxA", "SphereB"}},
        {"the same bar turned across",
         {4.5f, 1, 0},
         {1.05f, 0.1f, 0.1f},
         Math::Euler(0, 90, 0),
         8,
         ALL_LAYERS,
         Q::UseGlobal,
         {}},
        {"mask of the sphere's layer",
         {4.5f, 1, 0},
         {1.05f, 0.1f, 0.1f},
         NONE,
         8,
         ONLY_SPHERE,
         Q::UseGlobal,
         {"SphereB"}},
        {"trigger ignored", {9, 1, 0}, Vector3(0.2f), NONE, 8, ALL_LAYERS, Q::Ignore, {}},
        {"scaled and turned box", {0, 1, -5.9f}, Vector3(0.05f), NONE, 8, ALL_LAYERS, Q::UseGlobal, {"Tilted"}},
        {"past the scaled end", {0, 1, -6.1f}, Vector3(0.05f), NONE, 8, ALL_LAYERS, Q::UseGlobal, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        std::vector<Collider*> buffer(static_cast<std::size_t>(c.Capacity), nullptr);
        // Here Size holds half extents, so a value of 1.05 makes a bar 2.1 long.
        const int n = OverlapBoxNonAlloc(c.Center, c.Size, buffer, c.Rotation, c.Mask, c.Triggers);
        ExpectNames(std::span<Collider* const>(buffer.data(), static_cast<std::size_t>(n)), c.Names);
    }
}

// ---- ClosestPoint -------------------------------------------------------------------------------

struct ClosestCase {
    const char* Label;
    // The name of the object whose collider is measured, looked up in the scene by ColliderOf.
    const char* Collider;
    Vector3 Point, Expected;
};

TEST_F(QueriesTest, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
    // For a box each axis is clamped on its own: (5, 3, 2) becomes (3.5, 1.5, 0.5). The capsule's
    // height of 2 includes its caps, so its top is at 1 + 1 = 2, and its straight part runs from y
    // = 0.5 to 1.5; a point beside it at 1.2 keeps its height and moves to x = 0.5. A point
    // already inside comes back unchanged.
    const std::vector<ClosestCase> cases = {
        {"box face", "BoxA", {0, 1, 0}, {2.5f, 1, 0}},
        {"box corner", "BoxA", {5, 3, 2}, {3.5f, 1.5f, 0.5f}},
        {"inside the box", "BoxA", {3, 1.2f, 0}, {3, 1.2f, 0}},
        {"sphere", "SphereB", {6, 5, 0}, {6, 1.5f, 0}},
        {"capsule cap", "CapsuleE", {0, 5, 5}, {0, 2, 5}},
        {"capsule side", "CapsuleE", {2, 1.2f, 5}, {0.5f, 1.2f, 5}},
        {"scaled and turned box end", "Tilted", {0, 1, -8}, {0, 1, -6}},
        {"scaled and turned box side", "Tilted", {3, 1, -5}, {0.5f, 1, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        Collider* collider = ColliderOf(c.Collider);
        // A name missing from the scene ends the test here, before the null pointer is
        // dereferenced.
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(Near(ClosestPoint(*collider, c.Point), c.Expected, 1e-4f));
    }
}

// ---- what queries see -----------------------------------------------------------------------------

TEST_F(QueriesTest, DisabledCollidersAreNotFoundAndMovesCountAfterTheNextStep) {
    Collider* a = ColliderOf("BoxA");
    // No step or sync follows, so the ray below shows that disabling takes effect at once; with
    // BoxA gone the next collider on the axis is SphereB.
    a->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(NameOf(hit.Collider), "SphereB");
    a->SetEnabled(true);
    ASSERT_TRUE(Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(NameOf(hit.Collider), "BoxA") << "a collider enabled since the last step is seen at once";

    // Moves the near face from 2.5 to 0.5. The next ray must still report 2.5, because queries
    // work on the positions physics last took over from the transforms.
    a->GetTransform().SetPosition({1, 1, 0});
    ASSERT_TRUE(Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.Distance, 2.5f, 0.01f) << "a transform move counts from the next step";
    // Hands moved transforms to physics without running a step, after which the same ray finds the
    // face at 1 - 0.5 = 0.5. Code that moves a collider and queries it in the same frame needs
    // this call in between.
    PhysicsWorld::SyncTransforms();
    ASSERT_TRUE(Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.Distance, 0.5f, 0.01f);
}

} // namespace
} // namespace PhysicsTests
