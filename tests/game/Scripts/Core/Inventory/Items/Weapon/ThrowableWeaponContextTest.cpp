// Throwing weapons: the ballistic arc from start to target and its flight in the physics world, the
// crosshair target, the strategy each holder gets, and throws repeated while held until the last unit
// leaves the inventory.
#include "game/Scripts/Core/Inventory/Items/Weapon/WeaponFixture.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Head/SpiderHeadContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableCharacterAdapter.h"
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableSpiderAdapter.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"

#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <set>

using namespace WeaponFixture;
using Core::Inventory::Items::Weapon::ThrowableWeaponContext;
using Core::Inventory::Items::Weapon::Adapters::ThrowableCharacterAdapter;
using Core::Inventory::Items::Weapon::Adapters::ThrowableSpiderAdapter;

namespace {

// The expected speeds and times are worked out with this value, so they hold only as long as the
// weapon computes its arc with the same gravity.
constexpr float G = 9.81f;

struct ArcCase {
    const char* name;
    Vector3 start;
    Vector3 target;
    // sqrt(2 * G * h), where h is the climb from the start to the peak; a climb of one metre needs
    // 4.43 m/s.
    float upSpeed;
    // Climb time plus fall time, each sqrt(2 * h / G) for its own height: 0.4515 s for 1 m, 0.6386
    // s for 2 m and 0.9030 s for 4 m.
    float flightTime;
};

class ThrowArc : public EngineTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ThrowArc, RisesOneMetreAboveTheHigherEndAndComesDownOnTheTargetInTheFlightTime) {
    const ArcCase& c = GetParam();
    const Vector3 launch = ThrowableWeaponContext::Calc(c.start, c.target);
    EXPECT_NEAR(launch.y, c.upSpeed, 0.01f);
    // Height gained until gravity has used up the upward speed, v * v / (2 * G).
    const float apex = c.start.y + launch.y * launch.y / (2 * G);
    EXPECT_NEAR(apex, std::max(c.start.y, c.target.y) + 1, 1e-3f) << "the peak";
    const float horizontal = std::hypot(c.target.x - c.start.x, c.target.z - c.start.z);
    const float horizontalSpeed = std::hypot(launch.x, launch.z);
    // The next line divides by this speed, so a purely vertical launch has to stop the test here.
    ASSERT_GT(horizontalSpeed, 0);
    EXPECT_NEAR(horizontal / horizontalSpeed, c.flightTime, 0.01f) << "time to cover the ground";
    // Where the arc is after that time, under gravity alone.
    const float t = c.flightTime;
    EXPECT_NEAR(c.start.y + launch.y * t - 0.5f * G * t * t, c.target.y, 0.05f) << "height at arrival";
}

// The peak is one metre above the higher end, whichever that is. For the ledge the target at 4
// sets it to 5, so the climb is 4 m and the fall 1 m; going downhill the start at 1 sets it to 2,
// so the climb is 1 m and the fall 2 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThrowArc,
    ::testing::Values(ArcCase{"DownhillTenMetres", {0, 1, 0}, {10, 0, 0}, std::sqrt(2 * G), 0.4515f + 0.6386f},
                      ArcCase{"SameHeight", {0, 1, 0}, {0, 1, 6}, std::sqrt(2 * G), 2 * 0.4515f},
                      ArcCase{"UpOntoALedge", {0, 1, 0}, {3, 4, 4}, std::sqrt(2 * G * 4), 0.9030f + 0.4515f}),
    [](const ::testing::TestParamInfo<ArcCase>& paramInfo) { return std::string(paramInfo.param.name); });

using ThrowArcNumbers = EngineTest;

TEST_F(ThrowArcNumbers, TenMetresDownhillMatchesTheWorkedFigures) {
    const Vector3 launch = ThrowableWeaponContext::Calc({0, 1, 0}, {10, 0, 0});
    EXPECT_NEAR(launch.y, 4.43f, 0.01f);
    // 10 m of ground in 1.09 s of flight is about 9.17 m/s, inside the tolerance around 9.2.
    EXPECT_NEAR(launch.x, 9.2f, 0.05f);
    EXPECT_FLOAT_EQ(launch.z, 0);
}

// Hit and expected are offsets from the start point, not world positions; the test adds the start
// to both.
struct TargetCase {
    const char* name;
    Vector3 hit;
    Vector3 normal;
    Vector3 expected;
};

class CrosshairTarget : public EngineTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(CrosshairTarget, IsTheHitNoFartherThanTwentyFiveMetresAndBelowACeiling) {
    const TargetCase& c = GetParam();
    // A start away from the world's zero point shows that the distance limit is measured from the
    // start.
    const Vector3 start(1, 2, 3);
    const Vector3 target = ThrowableCharacterAdapter::TargetFor(start, start + c.hit, c.normal);
    EXPECT_NEAR(glm::distance(target, start + c.expected), 0, 1e-3f)
        << "target " << target.x << ", " << target.y << ", " << target.z;
}

// The far hit is 40 m away, so it is scaled by 25 / 40 to (0, 15, 20). A surface facing down
// lowers the target by 1.5 times the downward part of its normal: 0.6 gives 0.9, and 3 becomes
// 2.1. Floors and walls have no downward part and change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrosshairTarget,
    ::testing::Values(TargetCase{"NearHitIsTheTarget", {0, 0, 10}, {0, 1, 0}, {0, 0, 10}},
                      TargetCase{"FarHitIsPulledInAlongTheRay", {0, 24, 32}, {0, 1, 0}, {0, 15, 20}},
                      TargetCase{"CeilingLowersByOneAndAHalf", {0, 3, 4}, {0, -1, 0}, {0, 1.5f, 4}},
                      TargetCase{"SlantedCeilingLowersLess", {0, 3, 4}, {0.8f, -0.6f, 0}, {0, 2.1f, 4}},
                      TargetCase{"WallChangesNothing", {0, 0, 4}, {0, 0, -1}, {0, 0, 4}}),
    [](const ::testing::TestParamInfo<TargetCase>& paramInfo) { return std::string(paramInfo.param.name); });

class ThrowableWeaponTest : public WeaponTest {
protected:
    /// Thrown entities made so far, by uid.
    std::set<std::uint32_t> Thrown() {
        // Uids rather than pointers, so a caller can remember entities it has seen without keeping
        // addresses that may go stale.
        std::set<std::uint32_t> uids;
        for (auto* e : Repository().EntityContexts())
            if (dynamic_cast<ThrowableEntity*>(e)) uids.insert(e->Uid());
        return uids;
    }
};

TEST_F(ThrowableWeaponTest, AThrownBodyFollowsTheArcOntoItsTarget) {
    const Vector3 start(0, 1, 0);
    const Vector3 target(10, 0, 0);
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(Layer("Objects"));
    ball->GetTransform().SetPosition(start);
    ball->AddComponent<Physics::SphereCollider>()->SetRadius(0.05f);
    auto* ballBody = ball->AddComponent<Physics::Rigidbody>();
    ballBody->SetMass(0.5f);
    // The velocity is set directly and not through an impulse, so the mass has no influence on the
    // flight.
    ballBody->SetVelocity(ThrowableWeaponContext::Calc(start, target));
    float peak = start.y;
    // The flight time of the downhill case, rounded to whole steps; the ball is judged where it is
    // at that moment.
    const int steps = static_cast<int>(std::lround(1.0898f / STEP));
    for (int i = 0; i < steps; ++i) {
        Frames(1, STEP);
        peak = std::max(peak, ball->GetTransform().Position().y);
    }
    EXPECT_NEAR(peak, 2, 0.05f) << "one metre above the start";
    // The ball arrives at about 11 m/s, so the part of a step lost to rounding already moves it by
    // some centimetres. The tolerance has to cover that.
    EXPECT_LT(glm::distance(ball->GetTransform().Position(), target), 0.25f) << "lands on the target";
}

TEST_F(ThrowableWeaponTest, ABodyGetsTheHumanoidStrategyAndAnythingElseNone) {
    auto* weapon = Give<ThrowableWeaponContext>("grenade_item", 1);
    ASSERT_NE(weapon, nullptr);
    EXPECT_NE(dynamic_cast<ThrowableCharacterAdapter*>(weapon->WeaponAdapter.get()), nullptr);
    auto* head = GameObject::Create("Head")->AddComponent<Core::Entity::Head::HeadContext>();
    // The strategy depends on the type of the holder: a plain head and a null holder both get
    // none, while the spider's head further down has its own.
    EXPECT_EQ(weapon->TryGetWeaponAdapter(head, nullptr), nullptr);
    EXPECT_EQ(weapon->TryGetWeaponAdapter(nullptr, nullptr), nullptr);
    auto* spider = GameObject::Create("Spider")->AddComponent<Core::Entity::Head::SpiderHeadContext>();
    EXPECT_NE(dynamic_cast<ThrowableSpiderAdapter*>(weapon->TryGetWeaponAdapter(spider, nullptr).get()), nullptr)
        << "a spider head throws at once at its AI's point";
    // Throw has to cope with a missing strategy, because a holder of an unsupported type leaves
    // the weapon without one.
    weapon->WeaponAdapter.reset();
    weapon->Throw();
    EXPECT_TRUE(Thrown().empty()) << "a weapon without a strategy does nothing";
}

TEST_F(ThrowableWeaponTest, AHumanoidThrowWithNoModelInTheViewMakesNothing) {
    auto* weapon = Give<ThrowableWeaponContext>("grenade_item", 2);
    ASSERT_NE(weapon, nullptr);
    // The condition the rest depends on: without a model there is no spawn position, without a
    // position CreateItem gives null, and no entity appears.
    ASSERT_EQ(weapon->RuntimeModel(), nullptr) << "a body not driven by the player has no model instances";
    EXPECT_FALSE(weapon->WeaponAdapter->GetSpawnOriginPos().has_value());
    EXPECT_EQ(weapon->CreateItem(), nullptr);
    EXPECT_TRUE(Thrown().empty());
}

TEST_F(ThrowableWeaponTest, HoldingWithThreeInHandThrowsThreeADelayApartThenTheItemLeaves) {
    auto* weapon = Give<ThrowableWeaponContext>("grenade_item", 3);
    ASSERT_NE(weapon, nullptr);
    // The spider strategy throws at once, so the throws follow the repeat timer alone.
    auto spider = std::make_unique<ThrowableSpiderAdapter>(*weapon);
    // This strategy takes its target from outside, so no crosshair or model is needed for the
    // throw.
    spider->SetTargetPosition({0, 0, 12});
    weapon->WeaponAdapter = std::move(spider);
    const float delay = weapon->AttackDelay();
    Frames(static_cast<int>(std::lround(delay / STEP)) + 1, STEP); // the delay has passed while off
    // The weapon destroys itself after its last unit, which leaves the plain pointer dangling. The
    // handle can still be asked.
    Engine::Handle<ThrowableWeaponContext> held(weapon);
    weapon->Use(true);
    std::vector<double> times;
    std::set<std::uint32_t> seen;
    const double start = Time::GameTime();
    // Time and limit allow for a fourth throw, so one throw too many would be recorded and fail
    // the count instead of being cut off.
    for (int i = 0; i < static_cast<int>(4 * delay / STEP) && times.size() < 4; ++i) {
        Frames(1, STEP);
        // Thrown entities can stay in the repository for many frames, so only a uid not seen
        // before counts as a new throw.
        for (std::uint32_t uid : Thrown())
            if (seen.insert(uid).second) times.push_back(Time::GameTime() - start);
    }
    ASSERT_EQ(times.size(), 3u) << "one per unit";
    EXPECT_LE(times[0], 1.5 * STEP) << "the first throw comes in the next frame";
    EXPECT_NEAR(times[1] - times[0], delay, 1.5 * STEP);
    EXPECT_NEAR(times[2] - times[1], delay, 1.5 * STEP);
    EXPECT_FALSE(Holds("grenade_item")) << "the last unit removes the item";
    // The item leaves the inventory with the last throw, while its object needs a further frame to
    // go.
    Frames(1, STEP);
    EXPECT_FALSE(held) << "and its object";
}

TEST_F(ThrowableWeaponTest, AThrowFromTheGunGoesFromItsOriginTowardsTheTarget) {
    auto* weapon = Give<ThrowableWeaponContext>("grenade_item", 5);
    ASSERT_NE(weapon, nullptr);
    // The quarter turn makes the origin's forward world +x, so an offset left unrotated would end
    // up one metre along z and fail the position check.
    gun->SetRotation(Math::Euler({0, 90, 0}));
    auto spider = std::make_unique<ThrowableSpiderAdapter>(*weapon);
    spider->SetTargetPosition({8, 0, 0});
    weapon->WeaponAdapter = std::move(spider);
    auto itemData = weapon->GetItemData();
    ASSERT_TRUE(itemData.has_value());
    EXPECT_NEAR(glm::distance(itemData->Position, gun->Position() + gun->Rotation() * Math::Forward), 0, 1e-4f)
        << "one metre ahead of the origin";
    EXPECT_EQ(itemData->ThrowableKey, "grenade");
    EXPECT_EQ(itemData->Source.Get(), holder);
    // The arc has to begin at the spawn position, one metre ahead. Calculated from the origin
    // itself, the throw would miss the target.
    EXPECT_NEAR(glm::distance(itemData->StartVelocity(), ThrowableWeaponContext::Calc(itemData->Position, {8, 0, 0})),
                0, 1e-3f);
    ThrowableEntity* thrown = weapon->CreateItem();
    ASSERT_NE(thrown, nullptr);
    ASSERT_NE(thrown->TargetRigidbody(), nullptr);
    EXPECT_NEAR(glm::distance(thrown->TargetRigidbody()->Velocity(), itemData->StartVelocity()), 0, 1e-3f)
        << "launched with the arc's velocity";
    // Units are used up by the throw around it, so CreateItem can be called by itself without
    // changing the stock.
    EXPECT_EQ(weapon->CurrentQuantity(), 5) << "making the object alone uses nothing";
}

} // namespace
