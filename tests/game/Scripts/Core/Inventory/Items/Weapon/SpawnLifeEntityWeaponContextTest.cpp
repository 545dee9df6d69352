// The entity spawner: entities made through the object factory at the holder's origin, each pushed by
// the full force when it has a rigid body, the listener told in creation order, and the cooldown gate.
#include "game/Scripts/Core/Inventory/Items/Weapon/WeaponFixture.h"

#include "Scripts/Core/Inventory/Items/Weapon/ISpawnEntityListener.h"
#include "Scripts/Core/Inventory/Items/Weapon/SpawnLifeEntityWeaponContext.h"

using namespace WeaponFixture;
using Core::Inventory::Items::Weapon::ISpawnEntityListener;
using Core::Inventory::Items::Weapon::SpawnLifeEntityWeaponContext;

namespace {

struct RecordingListener final : ISpawnEntityListener {
    // Keeps the order of the calls, which the tests compare with the ascending uids. The entities
    // remain owned by the scene.
    void OnEntitySpawned(EntityContext* context) override { Spawned.push_back(context); }
    std::vector<EntityContext*> Spawned;
};

class SpawnerTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        bay = Give<SpawnLifeEntityWeaponContext>("jet_bomb_bay");
        ASSERT_NE(bay, nullptr);
        // Names the origin whose transform the fixture holds as gun, which is why positions are
        // compared with it.
        bay->OriginId = "gun";
    }
    SpawnLifeEntityWeaponContext* bay = nullptr;
    RecordingListener listener;
};

TEST_F(SpawnerTest, EachEntityOfAnActivationAppearsAtTheOriginPushedByTheFullForce) {
    bay->SpawnCount = 3;
    bay->SpawnForce = {0, 0, 60};
    bay->Activate(&listener);
    ASSERT_EQ(listener.Spawned.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EntityContext* e = listener.Spawned[i];
        EXPECT_TRUE(Registered(e)) << "made through the object factory";
        // Checked before any physics step, because afterwards the push and the overlap move the
        // entities away from the origin.
        EXPECT_NEAR(glm::distance(e->GetTransform().Position(), gun->Position()), 0, 1e-4f);
        EXPECT_EQ(e->GetTransform().Rotation(), Math::Identity());
        if (i > 0) {
            EXPECT_GT(e->Uid(), listener.Spawned[i - 1]->Uid()) << "heard in creation order";
        }
    }
    Frames(1, STEP);
    // The three overlap and push each other apart, which leaves their total momentum along z alone.
    float momentum = 0;
    // Forces between the three cancel out in the sum, so only the spawn impulses remain: 3 * 60 =
    // 180. Had the force been shared out among them, the total would be 60.
    for (EntityContext* e : listener.Spawned) {
        auto* spawnedBody = e->GetGameObject().GetComponent<Physics::Rigidbody>();
        ASSERT_NE(spawnedBody, nullptr);
        momentum += spawnedBody->Mass() * spawnedBody->Velocity().z;
    }
    EXPECT_NEAR(momentum, 3 * 60, 1) << "each takes the whole impulse";
}

TEST_F(SpawnerTest, NothingIsMadeForACountOfZeroOrAnUnknownKey) {
    bay->SpawnCount = 0;
    bay->Activate(&listener);
    EXPECT_TRUE(listener.Spawned.empty());
    // A positive count this time, so the unknown key alone is the reason that nothing appears.
    bay->SpawnCount = 2;
    bay->SpawnId = "no_such_entity";
    bay->Activate(&listener);
    EXPECT_TRUE(listener.Spawned.empty()) << "the listener hears only of entities made";
    EXPECT_TRUE(testLog.Contains("no_such_entity"));
}

TEST_F(SpawnerTest, AnEntityWithoutARigidBodyIsMadeInPlaceAndNotPushed) {
    bay->SpawnId = "marker";
    bay->SpawnCount = 1;
    bay->SpawnForce = {0, 100, 0};
    // A null listener is allowed, and the entity is then made without anyone being told.
    bay->Activate(nullptr);
    EntityContext* made = nullptr;
    // With no listener the entity has to be found by name; rfind from position 0 tests for a
    // prefix.
    for (auto* e : Repository().EntityContexts())
        if (e->GetGameObject().Name().rfind("Marker", 0) == 0) made = e;
    ASSERT_NE(made, nullptr);
    // A push of 100 upwards would show as movement within these steps if it had been applied.
    Frames(3, STEP);
    EXPECT_NEAR(glm::distance(made->GetTransform().Position(), gun->Position()), 0, 1e-4f);
}

TEST_F(SpawnerTest, TheCooldownGatesOnlyTheGatedActivation) {
    bay->SpawnId = "marker";
    bay->SpawnCount = 1;
    bay->Cooldown = 0.5f;
    auto markers = [this] {
        int n = 0;
        // The comparison adds 1 for each name that starts with the prefix and 0 otherwise.
        for (auto* e : Repository().EntityContexts()) n += e->GetGameObject().Name().rfind("Marker", 0) == 0;
        return n;
    };
    // Both calls fall in the same frame with no time between them, so the second is certain to
    // meet a running cooldown.
    bay->ActivateWithCd();
    bay->ActivateWithCd();
    EXPECT_EQ(markers(), 1) << "the second waits for the cooldown";
    bay->Activate(nullptr);
    EXPECT_EQ(markers(), 2) << "a plain activation ignores it";
    // The cast cuts off any fraction, so one more frame makes up for it and carries the time to
    // the end of the cooldown.
    Frames(static_cast<int>(0.5f / STEP) + 1, STEP);
    bay->ActivateWithCd();
    EXPECT_EQ(markers(), 3);
}

} // namespace
