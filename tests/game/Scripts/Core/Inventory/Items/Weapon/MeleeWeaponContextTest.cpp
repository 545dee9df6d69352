// Melee weapons in a physics world of pinned ragdoll bodies: the repeated punch while held, one strike
// per body however many limbs the blow covers, never the holder, a kick delaying the next punch, the
// strike sound, and a holder that is no body.
#include "game/Scripts/Core/Inventory/Items/Weapon/WeaponFixture.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/MeleeWeaponContext.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"

#include <array>
#include <cmath>
#include <set>

using namespace WeaponFixture;
using Core::Inventory::Items::Weapon::MeleeWeaponContext;

namespace {

constexpr std::uint32_t TARGET = 2;

class MeleeWeaponTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        target = Body({0, 0, 1}, TARGET);
        fists = Give<MeleeWeaponContext>("fists");
        ASSERT_NE(fists, nullptr);
        // Let more than a delay pass with the button up, as after any pause.
        Frames(static_cast<int>(std::lround(fists->AttackDelay() / STEP)) + 2, STEP);
    }
    /// Game times, from `start`, of the frames in which the target took a strike, over `frames` frames.
    std::vector<double> StrikeTimes(int frames, double start) {
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            const int before = MeleeHits(TARGET);
            Frames(1, STEP);
            if (MeleeHits(TARGET) > before) times.push_back(Time::GameTime() - start);
        }
        return times;
    }
    /// Colliders of `character` inside the blow's sphere at `centre`.
    int LimbsInside(CharacterContext& character, const Vector3& centre) {
        std::array<Collider*, 64> found{};
        const int n = Physics::OverlapSphereNonAlloc(centre, MeleeWeaponContext::STRIKE_RADIUS, found);
        int inside = 0;
        for (int i = 0; i < n; ++i)
            for (const Transform* t = &found[static_cast<std::size_t>(i)]->GetTransform(); t; t = t->Parent())
                if (t == &character.GetTransform()) {
                    ++inside;
                    break;
                }
        return inside;
    }

    CharacterContext* target = nullptr;
    MeleeWeaponContext* fists = nullptr;
};

TEST_F(MeleeWeaponTest, HoldingThePunchStrikesNextFrameThenEveryDelayAndStopsOnRelease) {
    const double start = Time::GameTime();
    fists->UseSimpleAttack(true);
    const float delay = fists->AttackDelay();
    const int held = static_cast<int>(std::lround(2.5f * delay / STEP));
    const std::vector<double> times = StrikeTimes(held, start);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_LE(times[0], 1.5 * STEP) << "the first strike comes in the next frame";
    EXPECT_NEAR(times[1], times[0] + delay, 1.5 * STEP);
    EXPECT_NEAR(times[2], times[0] + 2 * delay, 1.5 * STEP);
    fists->UseSimpleAttack(false);
    EXPECT_TRUE(StrikeTimes(static_cast<int>(3 * delay / STEP), start).empty()) << "release stops the strikes";
}

TEST_F(MeleeWeaponTest, ABlowOverSeveralLimbsStrikesTheBodyOnceWithTheWeaponsDamage) {
    const Vector3 centre = holder->MainTransform()->Position() + MeleeWeaponContext::BODY_OFFSET;
    ASSERT_GE(LimbsInside(*target, centre), 2) << "the blow covers more than one limb";
    const float before = target->CharacterHealth().CurrentHealth();
    fists->Kick();
    EXPECT_EQ(MeleeHits(TARGET), 1);
    const float damage = 8; // the shipped fists' damage, taken as it is by the limbs' behaviour
    EXPECT_NEAR(before - target->CharacterHealth().CurrentHealth(), damage, 1e-3f);
}

TEST_F(MeleeWeaponTest, TheHoldersOwnLimbsAreNeverStruck) {
    // A blow between the two bodies reaches limbs of both.
    const Vector3 offset(0, 1.2f, 0.5f);
    ASSERT_GE(LimbsInside(*holder, offset), 1);
    ASSERT_GE(LimbsInside(*target, offset), 1);
    fists->AttackInteraction(*holder->MainTransform(), offset, *fists);
    EXPECT_EQ(MeleeHits(TARGET), 1);
    EXPECT_EQ(MeleeHits(HOLDER), 0);
}

TEST_F(MeleeWeaponTest, AKickAfterAPunchDelaysTheNextPunchAFullDelay) {
    const double start = Time::GameTime();
    const float delay = fists->AttackDelay();
    fists->UseSimpleAttack(true);
    std::vector<double> times = StrikeTimes(static_cast<int>(std::lround(0.5f * delay / STEP)), start);
    ASSERT_EQ(times.size(), 1u);
    const double kickAt = Time::GameTime() - start;
    fists->UseComplexAttack(nullptr); // a body without a controller plays no kick, but the timer restarts
    times = StrikeTimes(static_cast<int>(std::lround(1.2f * delay / STEP)), start);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], kickAt + delay, 1.5 * STEP) << "not at the punch's own " << delay;
}

TEST_F(MeleeWeaponTest, EveryBlowPlaysOneOfItsSoundsAtTheHolderHitOrMiss) {
    fists->Kick();
    fists->AttackInteraction(*holder->MainTransform(), {0, 1, -3}, *fists); // behind the holder: a miss
    ASSERT_EQ(TestAudio().Count("punch"), 2);
    for (const auto& play : TestAudio().Records()) {
        if (play.ClipName != "punch") continue;
        EXPECT_FLOAT_EQ(play.SpatialBlend, 1);
        ASSERT_TRUE(play.Position.has_value());
        EXPECT_NEAR(glm::distance(*play.Position, holder->MainTransform()->Position()), 0, 1e-4f);
    }
}

TEST_F(MeleeWeaponTest, HeldByAHeadItLogsOnceAndDoesNothing) {
    auto* head = GameObject::Create("Head")->AddComponent<Core::Entity::Head::HeadContext>();
    head->GetTransform().SetPosition({0, 0, 0});
    auto* headInventory = head->GetGameObject().AddComponent<BaseInventory>();
    headInventory->Initialize(head, *container);
    FieldJson::Reader records;
    headInventory->AddItem(
        records.Record<Db::InventoryObjectData>(Json{{"Id", "fists"}, {"InventoryObjectId", "fists"}}), 0);
    auto* headFists = dynamic_cast<MeleeWeaponContext*>(headInventory->InventoryItems()[0].ItemContext.Get());
    ASSERT_NE(headFists, nullptr);
    headFists->UseSimpleAttack(true);
    Frames(static_cast<int>(3 * headFists->AttackDelay() / STEP), STEP);
    headFists->Kick();
    headFists->UseComplexAttack(nullptr);
    EXPECT_EQ(MeleeHits(TARGET), 0);
    EXPECT_EQ(TestAudio().Count("punch"), 0);
    int logged = 0;
    for (const auto& entry : testLog.Entries()) logged += entry.Text.find("is not held by a body") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

} // namespace
