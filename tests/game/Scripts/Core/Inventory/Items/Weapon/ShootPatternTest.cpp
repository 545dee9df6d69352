// The three shot patterns: what each element holds, when it is produced, and the pattern assets.
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Inventory/Items/Weapon/BurstPatternData.h"
#include "Scripts/Core/Inventory/Items/Weapon/CirclePatternData.h"
#include "Scripts/Core/Inventory/Items/Weapon/ShapePatternData.h"
#include "Scripts/GameTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using namespace Core::Inventory::Items::Weapon;
using Element = ShootPattern::ProjectilePatternData;

/// Seconds of one test frame.
constexpr float FRAME = 0.02f;

/// An element as it arrived, with the game time of its arrival.
struct Received {
    Element Data;
    double At;
};

// Each test starts a pattern through Start, lets time pass with Frames and then reads what the
// callback left in received. The pattern gets the origin and the aim as live transforms, so a test
// can move or destroy them between two shots.
class ShootPatternTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        Async::Scheduler::Install();
        // The three coordinates differ, so a swapped axis or a forgotten offset moves the expected
        // point and fails the comparison.
        origin = &GameObject::Create("Muzzle")->GetTransform();
        // Turned a quarter about y: local x points to world -z, local z (forward) to world +x.
        origin->SetPositionAndRotation(Vector3(1, 2, 3), Math::Euler(0, 90, 0));
        aim = &GameObject::Create("Aim")->GetTransform();
        // The aim is neither of unit length nor parallel to the muzzle's forward, which is world
        // +x. A pattern that took its direction from the origin, or kept it at this length, would
        // fail the direction checks.
        aim->SetForward(Vector3(0, 1, 1));
        owner = GameObject::Create("Weapon");
    }

    /// Starts `pattern` from the origin along the aim, recording each element.
    Async::Task<void> Start(ShootPattern& pattern) {
        // Elements produced before the pattern's first wait are already in received when this
        // returns. The token belongs to the weapon object, which is how destroying that object
        // cancels a wait still in progress.
        return pattern.Shoot(origin, aim, owner->DestroyToken(), [this](const Element& e) {
            received.push_back({e, Time::GameTime()});
        });
    }

    // Time moves only here, by FRAME per pass, so right after Start the task stands at its first
    // wait.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(FRAME);
    }

    /// Where a point of the origin's local frame lies in the world.
    Vector3 World(const Vector3& local) const { return origin->Position() + origin->Rotation() * local; }

    Transform* origin = nullptr;
    Transform* aim = nullptr;
    GameObject* owner = nullptr;
    // Kept in order of arrival. A test that starts several patterns has to clear it between them.
    std::vector<Received> received;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    // The bound applies to the length of the whole difference, not to each component.
    EXPECT_NEAR(Math::Distance(actual, expected), 0.0f, 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST_F(ShootPatternTest, BurstOfThreeSpacesItsShotsByTheDelayAndLeavesTheLastWithoutEffects) {
    BurstShootPattern burst;
    burst.ShootCount = 3;
    // The delay is in milliseconds: 100 here is the 0.1 s gap checked below.
    burst.ShootDelay = 100;
    Async::Task<void> task = Start(burst);
    // Thirty frames are 0.6 s. Two waits of 0.1 s, each up to a frame late, and the closing frame
    // fit well inside that.
    Frames(30);

    ASSERT_EQ(received.size(), 3u);
    EXPECT_TRUE(received[0].Data.ShouldEffect);
    EXPECT_TRUE(received[1].Data.ShouldEffect);
    EXPECT_FALSE(received[2].Data.ShouldEffect) << "the closing effect belongs to the weapon";
    for (std::size_t i = 1; i < received.size(); ++i) {
        // A wait can end only on a frame, so the gap is the delay plus less than one frame. The
        // 1e-6 on both bounds absorbs the rounding of summed frame times.
        const double gap = received[i].At - received[i - 1].At;
        EXPECT_GE(gap, 0.1 - 1e-6) << "shot " << i;
        EXPECT_LT(gap, 0.1 + FRAME + 1e-6) << "shot " << i << " comes at the first frame the delay has passed";
    }
    // Neither transform moved during the burst, so their present values are also those each shot
    // was made from.
    for (const Received& r : received) {
        ExpectNear(r.Data.Position, origin->Position(), "burst start");
        ExpectNear(r.Data.Dir, aim->Forward(), "burst direction is the direction transform's forward");
    }
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(ShootPatternTest, BurstOfOneOrLessGivesOnlyTheClosingShotAndEndsAFrameLater) {
    // Zero and a negative count are not treated as "no shots": the closing shot comes regardless,
    // just as for a count of one.
    for (int count : {1, 0, -2}) {
        received.clear();
        BurstShootPattern burst;
        burst.ShootCount = count;
        burst.ShootDelay = 100;
        Async::Task<void> task = Start(burst);
        // No frame has run yet, so the shot was produced inside Start, without waiting for the
        // delay.
        ASSERT_EQ(received.size(), 1u) << "count " << count;
        EXPECT_FALSE(received[0].Data.ShouldEffect) << "count " << count;
        EXPECT_FALSE(task.IsCompleted()) << "count " << count << ": the sequence ends one frame after its last shot";
        Frames(1);
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << "count " << count;
    }
}

TEST_F(ShootPatternTest, BurstShotsFollowTheMuzzleAsItMoves) {
    BurstShootPattern burst;
    burst.ShootCount = 2;
    burst.ShootDelay = 50;
    // The first shot is recorded within this call, before the transforms move. The second reads
    // them again after its wait, which at 50 ms ends on the third frame of 0.02 s.
    Start(burst);
    origin->SetPosition(Vector3(-4, 0, 0));
    aim->SetForward(Vector3(-1, 0, 0));
    Frames(10);
    ASSERT_EQ(received.size(), 2u);
    ExpectNear(received[0].Data.Position, Vector3(1, 2, 3), "first shot where the muzzle was");
    ExpectNear(received[1].Data.Position, Vector3(-4, 0, 0), "second shot where the muzzle is then");
    ExpectNear(received[1].Data.Dir, Vector3(-1, 0, 0), "second shot along the forward of then");
}

TEST_F(ShootPatternTest, DestroyingTheWeaponEndsABurstAtItsWait) {
    BurstShootPattern burst;
    burst.ShootCount = 5;
    burst.ShootDelay = 100;
    Async::Task<void> task = Start(burst);
    // One frame is 0.02 s of a 0.1 s delay, so the burst is certainly in its first wait when the
    // weapon goes.
    Frames(1);
    SceneManager::Destroy(owner);
    // An undisturbed burst of five needs four waits, under 0.5 s with frame rounding. These 0.8 s
    // would therefore show any shot that still came.
    Frames(40);
    EXPECT_EQ(received.size(), 1u) << "no shot after the weapon is gone";
    // Losing the token's owner counts as cancellation, whereas losing the muzzle, in the next
    // test, ends the task as completed.
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(ShootPatternTest, BurstWhoseMuzzleIsGoneEndsQuietly) {
    BurstShootPattern burst;
    burst.ShootCount = 3;
    burst.ShootDelay = 100;
    Async::Task<void> task = Start(burst);
    // The weapon that owns the token stays alive, so nothing cancels the wait. The burst has to
    // notice the missing muzzle itself once the delay is over.
    SceneManager::Destroy(&origin->GetGameObject()); // gone at the end of the first frame
    Frames(10);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(ShootPatternTest, ShapeShootsEveryOffsetInTheOriginsFrameAtOnce) {
    ShapeShootPattern shape;
    // The offsets turn with the muzzle before its position is added: (1, 0, 0) becomes (0, 0, -1)
    // and lands on (1, 2, 2).
    shape.Offsets = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 2)};
    Async::Task<void> task = Start(shape);
    ASSERT_EQ(received.size(), 3u) << "all shots without waiting";
    ExpectNear(received[0].Data.Position, Vector3(1, 2, 2), "local x of a muzzle turned about y is world -z");
    ExpectNear(received[1].Data.Position, Vector3(1, 3, 3), "local y stays up");
    ExpectNear(received[2].Data.Position, Vector3(3, 2, 3), "local forward is world +x");
    for (const Received& r : received) {
        EXPECT_FALSE(r.Data.ShouldEffect);
        ExpectNear(r.Data.Dir, aim->Forward(), "shape direction");
    }
    // The shots need no wait, yet the task still takes one frame to end, the same rule as for the
    // burst's closing shot.
    EXPECT_FALSE(task.IsCompleted());
    Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

struct CircleCase {
    // Becomes part of the generated test's name, so it has to be unique and made of letters and
    // digits.
    std::string Name;
    int Count;
    float RangeAngle;
    float RadiusStart;
    float RadiusDelta;
    bool CircleCenter;
    // The range divided by the gaps between points, Count - 1: 90 over two gaps gives 45, 360 over
    // four gives 90. With one point or none there is no gap and the step is 0.
    float ExpectedDelta;
    /// Angle in degrees and radius of each arc point, then the centre when asked.
    std::vector<std::pair<float, float>> Points;
};

class CircleShootPatterTest : public ShootPatternTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleShootPatterTest, PutsItsPointsOnTheArcFromPlusHalfToMinusHalf) {
    const CircleCase& c = GetParam();
    CircleShootPatter circle;
    circle.Count = c.Count;
    circle.RangeAngle = c.RangeAngle;
    circle.RadiusStart = c.RadiusStart;
    circle.RadiusDelta = c.RadiusDelta;
    circle.CircleCenter = c.CircleCenter;
    // No case expects 123, so a value left over from before the shot cannot pass for a computed
    // one.
    circle.DeltaAngle = 123;
    Async::Task<void> task = Start(circle);

    EXPECT_FLOAT_EQ(circle.DeltaAngle, c.ExpectedDelta) << "overwritten at the start of every shot";
    const std::size_t expected = c.Points.size() + (c.CircleCenter ? 1 : 0);
    ASSERT_EQ(received.size(), expected) << "all shots without waiting";
    for (std::size_t i = 0; i < c.Points.size(); ++i) {
        const float angle = c.Points[i].first * Math::DEG2RAD;
        const float radius = c.Points[i].second;
        // The arc lies in the muzzle's local xy plane, across its forward axis, with angles
        // counted from local x towards local y. At 90 degrees and radius 2 the point is local (0,
        // 2, 0), which is (1, 4, 3) in the world.
        ExpectNear(received[i].Data.Position, World(Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 0)),
                   "point " + std::to_string(i));
        EXPECT_FALSE(received[i].Data.ShouldEffect);
    }
    if (c.CircleCenter) ExpectNear(received.back().Data.Position, origin->Position(), "centre comes last");
    EXPECT_FALSE(task.IsCompleted());
    Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// Point i sits at half the range minus i steps, with radius RadiusStart + i * RadiusDelta: for
// three points over 90 degrees that is 45, 0, -45 with radii 1, 1.5, 2. In the full ring the first
// and last points, at 180 and -180, fall on the same spot, so five shots cover four places.
INSTANTIATE_TEST_SUITE_P(
    Arcs, CircleShootPatterTest,
    ::testing::Values(
        CircleCase{"SinglePointSitsAtHalfTheRange", 1, 90, 0.5f, 0.3f, false, 0, {{45, 0.5f}}},
        CircleCase{"ThreePointsRunDownwardsAndGrow", 3, 90, 1, 0.5f, false, 45, {{45, 1}, {0, 1.5f}, {-45, 2}}},
        CircleCase{"FullRingWithCentre", 5, 360, 2, 0, true, 90, {{180, 2}, {90, 2}, {0, 2}, {-90, 2}, {-180, 2}}},
        CircleCase{"NoPointsButTheCentre", 0, 90, 1, 0, true, 0, {}}),
    [](const ::testing::TestParamInfo<CircleCase>& paramInfo) { return paramInfo.param.Name; });

TEST_F(ShootPatternTest, PatternAssetsReadTheirPatternAndHandOutTheSameObjectEveryTime) {
    FieldJson::Reader reader;
    BurstPatternData burst;
    reader.Apply(burst, {{"_pattern", {{"ShootCount", 4}, {"ShootDelay", 80}}}});
    ShapePatternData shape;
    reader.Apply(shape, {{"_pattern", {{"Offsets", {{0, 1, 0}, {1, 0, 0}}}}}});
    CirclePatternData circle;
    reader.Apply(circle, {{"_pattern", {{"Count", 6}, {"RangeAngle", 120}, {"CircleCenter", true}}}});

    // Comparing addresses shows that no copy is handed out. Whatever a shot writes into the
    // pattern, such as DeltaAngle, is therefore still there for the next one who asks the asset.
    EXPECT_EQ(&burst.GetPattern(), &burst.GetPattern());
    EXPECT_EQ(&shape.GetPattern(), &shape.GetPattern());
    EXPECT_EQ(&circle.GetPattern(), &circle.GetPattern());
    // The cast checks that the asset holds the concrete pattern type, and the assertion after it
    // keeps a failed cast from being dereferenced.
    auto* readBurst = dynamic_cast<BurstShootPattern*>(&burst.GetPattern());
    ASSERT_NE(readBurst, nullptr);
    EXPECT_EQ(readBurst->ShootCount, 4);
    EXPECT_EQ(readBurst->ShootDelay, 80);
    auto* readShape = dynamic_cast<ShapeShootPattern*>(&shape.GetPattern());
    ASSERT_NE(readShape, nullptr);
    EXPECT_EQ(readShape->Offsets.size(), 2u);
    auto* readCircle = dynamic_cast<CircleShootPatter*>(&circle.GetPattern());
    ASSERT_NE(readCircle, nullptr);
    EXPECT_EQ(readCircle->Count, 6);
    EXPECT_TRUE(readCircle->CircleCenter);
}

} // namespace
