/*
 * Pins down the life cycle of a health value: when it announces damage and death, how death
 * sticks, and what setting, healing, resurrecting, disposing and copying do to it. Watch()
 * initialises a health and turns its events into lines of text in one shared list, so a test can
 * compare both their number and their order. The value and the death flag are separate states, and
 * many cases here check one while the other changes.
 */
#include "Scripts/Core/HealthSystem/CharacterHealth.h"
#include "Scripts/Core/HealthSystem/Health.h"

#include "engine/core/Errors.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using Core::HealthSystem::CharacterHealth;
using Core::HealthSystem::DamageArgs;
using Core::HealthSystem::Health;

// Fills in the direct damage alone, with no source and no blood loss.
DamageArgs Hit(float damage) { return DamageArgs(nullptr, damage, 0, 0, 0, 0, 0, 0); }

/// A health of `current` of `max`, initialised, whose events are written to `events` in order.
class HealthTest : public EngineTest {
protected:
    template <class H = Health>
    void Watch(H& health) {
        // Init() has to come first, because asking for OnDamage() or OnDeath() before it throws.
        health.Init();
        subscriptions.push_back(health.OnDamage().Subscribe(
            [this](const DamageArgs& a) { events.push_back("damage " + std::to_string(static_cast<int>(a.Damage))); }));
        subscriptions.push_back(health.OnDeath().Subscribe([this] { events.push_back("death"); }));
    }
    void TearDown() override {
        // The watched health is a local of the test body and is already destroyed here, so the
        // subscriptions outlive the object they were made on.
        for (auto& s : subscriptions) s->Dispose();
    }

    std::vector<std::string> events;
    std::vector<Engine::Rx::DisposablePtr> subscriptions;
};

TEST_F(HealthTest, TheKillingHitFiresDamageThenDeathAndLaterHitsOnlyDamage) {
    Health health(10, 5);
    Watch(health);
    health.DoDamage(Hit(8));
    EXPECT_EQ(events, (std::vector<std::string>{"damage 8", "death"}));
    // 5 - 8 = -3: the value is not stopped at 0, and the percentage follows it as -3 / 10.
    EXPECT_FLOAT_EQ(health.CurrentHealth(), -3);
    EXPECT_FLOAT_EQ(health.PercentHealth(), -0.3f) << "unclamped";
    EXPECT_TRUE(health.IsDeath());

    health.DoDamage(Hit(2));
    EXPECT_EQ(events, (std::vector<std::string>{"damage 8", "death", "damage 2"}));
    EXPECT_FLOAT_EQ(health.CurrentHealth(), -5);
}

TEST_F(HealthTest, ForceDeathDiesOnceWithoutTouchingTheValue) {
    Health health(100, 100);
    Watch(health);
    health.ForceDeath();
    health.ForceDeath();
    // The value was still 100 after the forced death, so this hit takes it to -100. It crosses 0
    // without a second death event, since the health is already dead.
    health.DoDamage(Hit(200));
    EXPECT_EQ(events, (std::vector<std::string>{"death", "damage 200"}));
    EXPECT_FLOAT_EQ(health.CurrentHealth(), -100);
}

struct ValueCase {
    const char* name;
    bool startDead;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*act)(Health&);
    float expectedHealth;
    bool expectedDeath;
    int deathEvents;
};

class HealthValueTest : public HealthTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(HealthValueTest, SetAndResurrectRunTheDeathCheck) {
    const ValueCase& c = GetParam();
    Health health(100, 40);
    Watch(health);
    if (c.startDead) health.ForceDeath();
    // Drops the death event of the forced start, so the count below holds just what the action
    // itself raised.
    events.clear();
    c.act(health);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), c.expectedHealth);
    EXPECT_EQ(health.IsDeath(), c.expectedDeath);
    EXPECT_EQ(static_cast<int>(std::count(events.begin(), events.end(), "death")), c.deathEvents);
}

// Setting a positive value does not clear the death flag, but resurrecting does. Resurrect(0.5)
// gives half of 100, and Resurrect(0) revives and then fails the death check at once, which raises
// one new death event.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthValueTest,
    ::testing::Values(ValueCase{"SetToZeroDies", false, [](Health& h) { h.SetCurrentHealth(0); }, 0, true, 1},
                      ValueCase{"SetWhileDeadStaysDead", true, [](Health& h) { h.SetCurrentHealth(80); }, 80, true, 0},
                      ValueCase{"ResurrectHalf", true, [](Health& h) { h.Resurrect(0.5f); }, 50, false, 0},
                      ValueCase{"ResurrectAtZeroDiesAgain", true, [](Health& h) { h.Resurrect(0); }, 0, true, 1}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(HealthTest, AddingHealthCapsAtTheMaximumAndAnnouncesAZeroRecord) {
    CharacterHealth health;
    Health& base = health;
    // Assigning through the base reference replaces just the Health part of the character health,
    // giving it 95 of 100 without a record being read.
    base = Health(100, 95);
    std::vector<DamageArgs> seen;
    health.Init();
    auto subscription = health.OnDamage().Subscribe([&](const DamageArgs& a) { seen.push_back(a); });
    // 95 + 10 would be 105 and is cut to 100. The same event as for damage reports it, so
    // listeners have to expect a record with 0 damage.
    health.AddHealth(10);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 100);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].DamageSource);
    EXPECT_EQ(seen[0].Damage, 0);
    EXPECT_EQ(seen[0].BloodLossAmount, 0);

    health.DoDamage(Hit(150));
    // The hit left 100 - 150 = -50, and 10 percent of the maximum adds 10, which gives -40.
    health.AddHealthPercent(0.1f);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), -40);
    EXPECT_TRUE(health.IsDeath()) << "healing does not bring the dead back";
    subscription->Dispose();
}

TEST_F(HealthTest, EventsExistFromInitAndEndWithDispose) {
    Health health(10, 10);
    EXPECT_THROW(health.OnDeath(), Engine::InvalidOperationException);
    Watch(health);
    bool completed = false;
    // The second callback runs when the event stream is completed, which is how a listener learns
    // of Dispose().
    subscriptions.push_back(health.OnDeath().Subscribe([] {}, [&] { completed = true; }));
    health.Dispose();
    EXPECT_TRUE(completed);
    events.clear();
    health.DoDamage(Hit(20));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(health.IsDeath()) << "the value still changes; only the events are gone";
}

TEST_F(HealthTest, ACopyCarriesTheDesignerValuesAndNeedsItsOwnInit) {
    Health designed(50, 30);
    Watch(designed);
    designed.DoDamage(Hit(5));
    Health copy = designed;
    EXPECT_FLOAT_EQ(copy.MaxHealth(), 50);
    // The copy takes the value of the moment, 30 - 5 = 25, and not the 30 the original started
    // with.
    EXPECT_FLOAT_EQ(copy.CurrentHealth(), 25);
    EXPECT_THROW(copy.OnDamage(), Engine::InvalidOperationException);
    copy.Init();
    events.clear();
    copy.DoDamage(Hit(1));
    EXPECT_TRUE(events.empty()) << "the copy's events are its own";
}

} // namespace
