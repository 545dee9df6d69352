// The jet bomb: falling, walking on the navigation mesh, exploding near its target, when shot to
// death or when its target is gone, vanishing when pushed off the mesh, and its removal.
#include "game/Scripts/Core/Entity/Head/HeadFixture.h"

#include "Scripts/Core/Entity/Head/JetBombContext.h"

#include <gtest/gtest.h>

namespace {

using namespace HeadFixture;
using Core::Entity::Head::JetBombContext;

// Puts a bomb on a small mesh and lets a test control its target. MakeBomb leaves the bomb falling
// and unarmed, while WalkingBomb skips the fall and arms it. Both fill agent and blackboard, which
// are null until then and refer to the bomb made last.
class JetBombTest : public HeadTest {
protected:
    /// The shipped bomb at `position` over a flat navigation mesh at height 0 (half-width 10), created as
    /// the object factory does; gravity off, so it stays where it is put.
    JetBombContext* MakeBomb(const Vector3& position) {
        // The mesh has to exist before the bomb's agent is instantiated and looks for a surface.
        EXPECT_TRUE(BuildFlatNavMesh());
        GameObject* shipped = Content::ContentLoader::LoadTemplate("templates/heads/JetBomb");
        EXPECT_NE(shipped, nullptr);
        if (!shipped) return nullptr;
        GameObject* root = SceneManager::Instantiate(*shipped, position, Quaternion(1, 0, 0, 0));
        agent = root->GetComponent<Nav::NavMeshAgent>();
        blackboard = root->GetComponent<Bt::Blackboard>();
        EXPECT_TRUE(agent && blackboard) << "the bomb walks on the mesh and steers by its tree";
        // The EXPECT above does not stop the function, so this return does.
        if (!agent || !blackboard) return nullptr;
        auto* bomb = root->GetComponent<JetBombContext>();
        root->GetComponent<Physics::Rigidbody>()->SetUseGravity(false);
        container->Inject(*bomb);
        bomb->Created(*container);
        // The blast's sound is queued under this uid, and BombBlasts looks for exactly that entry.
        bomb->SetUid(900);
        Repository().AddEntity(bomb);
        return bomb;
    }

    /// A bomb already walking on the mesh and armed against `target`.
    JetBombContext* WalkingBomb(const Vector3& position) {
        JetBombContext* bomb = MakeBomb(position);
        // Switches the agent on by hand, the state a bomb otherwise reaches by touching the
        // ground.
        agent->SetEnabled(true);
        // The target starts at the origin, where these tests also put the bomb. A test has to move
        // it before the first frame unless it wants an explosion by distance.
        bomb->SetAiTarget(target);
        return bomb;
    }

    int BombBlasts() const {
        int n = 0;
        // The comparison adds 1 for each match, so sounds of other objects do not count.
        for (const auto& q : sounds->Queued) n += q == "explosion@900";
        return n;
    }
    bool ModelShown(JetBombContext* bomb) const {
        // Just the model child is hidden; the bomb's own object lives on until its removal.
        return bomb->GetTransform().Find("Model")->GetGameObject().ActiveSelf();
    }

    std::shared_ptr<ScriptedTarget> target = std::make_shared<ScriptedTarget>();
    Nav::NavMeshAgent* agent = nullptr;
    Bt::Blackboard* blackboard = nullptr;
};

TEST_F(JetBombTest, ABombFallsUntilItTouchesTheEnvironmentThenWalksAndItsTargetIsOnTheBlackboard) {
    JetBombContext* bomb = MakeBomb(Vector3(0, 1, 0));
    bomb->GetGameObject().GetComponent<Physics::Rigidbody>()->SetUseGravity(true);
    EXPECT_FALSE(agent->Enabled()) << "it falls first";
    EXPECT_FALSE(bomb->GetGameObject().GetComponent<Physics::Rigidbody>()->IsKinematic());
    Wall(Vector3(0, -0.5f, 0), Vector3(10, 1, 10));

    ASSERT_TRUE(RunUntil([&] { return agent->Enabled(); }, 100));
    // Once the agent carries the bomb, physics must no longer move it, so the body turns
    // kinematic.
    EXPECT_TRUE(bomb->GetGameObject().GetComponent<Physics::Rigidbody>()->IsKinematic());

    // Far beyond the distance at which a bomb explodes, so arming it here sets nothing off.
    target->Point = Vector3(20, 0, 0);
    bomb->SetAiTarget(target);
    EXPECT_TRUE(bomb->IsArmed());
    EXPECT_EQ(blackboard->GetValue<std::shared_ptr<IAiTarget>>("AiTarget"), target);
    std::shared_ptr<IAiTarget> self;
    EXPECT_FALSE(bomb->TryGetAiTarget(self)) << "a bomb is nobody's target";
}

TEST_F(JetBombTest, WhenItsTargetDiesTheBombExplodesAtOnceWhereItStandsAndIsRemovedFiveSecondsLater) {
    target->Point = Vector3(20, 0, 0);
    JetBombContext* bomb = WalkingBomb(Vector3(0, 0, 0));
    // At 2 and 8 units the two props lie on either side of the blast's edge.
    RecordingEntity* near = Prop(Vector3(2, 0.5f, 0), 41);
    RecordingEntity* far = Prop(Vector3(8, 0.5f, 0), 42);
    Handle<GameObject> object = &bomb->GetGameObject();
    Frames(2, STEP);
    // With a live and distant target nothing happens, so the blast below is due to the target's
    // end.
    EXPECT_EQ(BombBlasts(), 0);

    target->Active = false;
    Frames(1, STEP);

    EXPECT_EQ(BombBlasts(), 1);
    EXPECT_EQ(Active("Explosion"), 1);
    ASSERT_EQ(near->Damages.size(), 1u);
    // The full 60 arrives at 2 units from the centre.
    EXPECT_FLOAT_EQ(near->Damages[0], 60);
    EXPECT_EQ(near->Sources[0], bomb) << "the bomb is the blast's source";
    EXPECT_TRUE(far->Damages.empty()) << "outside the radius";
    EXPECT_FALSE(bomb->IsActive());
    EXPECT_FALSE(ModelShown(bomb));
    EXPECT_FALSE(agent->Enabled());

    // Runs to about 4.9 seconds after the blast; the next call allows until about 5.1, which
    // brackets the removal at five.
    RunUntil([] { return false; }, static_cast<int>(4.9f / STEP));
    EXPECT_TRUE(object);
    ASSERT_TRUE(RunUntil([&] { return !object; }, static_cast<int>(0.2f / STEP)));
    EXPECT_FALSE(Registered(bomb));
    EXPECT_EQ(BombBlasts(), 1);
}

TEST_F(JetBombTest, ABombShotToDeathExplodesAndDamagesEverythingWithinItsRadius) {
    target->Point = Vector3(20, 0, 0);
    JetBombContext* bomb = WalkingBomb(Vector3(0, 0, 0));
    RecordingEntity* near = Prop(Vector3(0, 0.5f, 3), 41);
    CharacterContext* victim = Body(Vector3(-2.5f, 0, 0), 43);
    RecordingEntity* far = Prop(Vector3(0, 0.5f, 6), 42);
    Frames(1, STEP);
    // The body's health is compared with its own earlier value, so the check does not depend on
    // how much of the blast a body takes.
    const float bodyHealth = victim->Health().CurrentHealth();

    DamageArgs shot = Hit(100);
    // The damage is enough to kill the bomb, and the explosion follows within this call, with no
    // frame in between.
    bomb->DoDamage(shot, DamageType::Range);

    EXPECT_EQ(BombBlasts(), 1);
    EXPECT_EQ(near->Damages.size(), 1u);
    EXPECT_LT(victim->Health().CurrentHealth(), bodyHealth) << "a body inside takes the blast";
    EXPECT_TRUE(far->Damages.empty());
    EXPECT_FALSE(bomb->IsArmed());
}

TEST_F(JetBombTest, ABombCloseEnoughToItsTargetKillsItselfAndExplodesOnce) {
    target->Point = Vector3(3, 0, 0);
    JetBombContext* bomb = WalkingBomb(Vector3(0, 0, 0));
    Frames(3, STEP);
    EXPECT_EQ(BombBlasts(), 0) << "3 m is outside the squared threshold 2.25";

    // The squared distance is 1.96, below 2.25, while the 3 units above gave 9. The edge lies at
    // 1.5 units.
    target->Point = Vector3(1.4f, 0, 0);
    Frames(3, STEP);
    // Three frames pass with the target in reach, yet there is one blast.
    EXPECT_EQ(BombBlasts(), 1);
    EXPECT_TRUE(bomb->Health().IsDeath());
}

struct OffMeshCase {
    const char* name;
    /// Where the bomb is pushed once it walks at the origin.
    Vector3 pushedTo;
    // Whether the pushed bomb still counts as on the mesh, and so explodes instead of vanishing.
    bool onMesh;
};

class JetBombMeshTest : public JetBombTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(JetBombMeshTest, ABombOffTheMeshVanishesWithoutExplodingEvenAtItsTargetAndGoesFiveSecondsLater) {
    const OffMeshCase& c = GetParam();
    JetBombContext* bomb = WalkingBomb(Vector3(0, 0, 0));
    ASSERT_TRUE(agent->IsOnNavMesh());
    // Heights count from the mesh's surface, where the agent keeps a walking bomb.
    Nav::NavMeshHit surface;
    ASSERT_TRUE(Nav::NavMesh::SamplePosition(Vector3(0), surface, 1, Nav::NavMesh::ALL_AREAS));
    // The offsets in the cases are relative to the sampled surface, so -0.5 means half a unit
    // below the real mesh even if it does not lie at height 0.
    const Vector3 pushedTo = c.pushedTo + Vector3(0, surface.Position.y, 0);
    bomb->GetTransform().SetPosition(pushedTo);
    target->Point = pushedTo + Vector3(1, 0, 0); // within the squared threshold: it would explode this frame
    Handle<GameObject> object = &bomb->GetGameObject();
    // Asked right after the push, before a frame gives the agent a chance to pull the bomb back.
    EXPECT_EQ(bomb->IsOnNavMesh(), c.onMesh);

    Frames(1, STEP);

    if (c.onMesh) {
        EXPECT_EQ(BombBlasts(), 1) << "on the mesh it explodes";
        // The checks below describe a bomb that vanishes, which does not apply here.
        return;
    }
    EXPECT_EQ(BombBlasts(), 0);
    // Vanishing is not a death: health is untouched, and the bomb is merely hidden, stopped and
    // left for removal.
    EXPECT_FALSE(bomb->Health().IsDeath());
    EXPECT_FALSE(ModelShown(bomb));
    EXPECT_FALSE(agent->Enabled());
    EXPECT_TRUE(bomb->GetGameObject().GetComponent<Physics::Rigidbody>()->IsKinematic());
    RunUntil([] { return false; }, static_cast<int>(4.9f / STEP));
    EXPECT_TRUE(object);
    EXPECT_TRUE(RunUntil([&] { return !object; }, static_cast<int>(0.2f / STEP)));
    EXPECT_EQ(BombBlasts(), 0);
}

// The mesh ends at 10 on x and z, so x = 11 lies one unit outside it and z = 40 lies thirty.
INSTANTIATE_TEST_SUITE_P(Cases, JetBombMeshTest,
                         ::testing::Values(OffMeshCase{"OnTheMesh", Vector3(2, 0, 1), true},
                                           OffMeshCase{"NoMeshNear", Vector3(0, 0, 40), false},
                                           OffMeshCase{"BesideTheMesh", Vector3(11, 0, 0), false},
                                           OffMeshCase{"BelowTheMesh", Vector3(0, -0.5f, 0), false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(JetBombTest, ABombExplodesAndIsRemovedAtMostOnceWhateverKillsItAfterward) {
    target->Point = Vector3(20, 0, 0);
    JetBombContext* bomb = WalkingBomb(Vector3(0, 0, 0));
    RecordingEntity* near = Prop(Vector3(2, 0.5f, 0), 41);
    target->Active = false;
    Frames(1, STEP);
    ASSERT_EQ(BombBlasts(), 1);

    // Shot to death while it waits for removal: no second blast, no second removal.
    DamageArgs shot = Hit(100);
    // Takes the other road to an explosion, death by damage, on a bomb that already went off
    // because its target was gone.
    bomb->DoDamage(shot, DamageType::Range);
    Frames(1, STEP);
    EXPECT_EQ(BombBlasts(), 1);
    EXPECT_EQ(near->Damages.size(), 1u);

    Handle<GameObject> object = &bomb->GetGameObject();
    // The wait began with the first blast, so 5.2 seconds from here leaves room for the removal at
    // five.
    ASSERT_TRUE(RunUntil([&] { return !object; }, static_cast<int>(5.2f / STEP)));
    // Two more frames let a second removal, if one were pending, run and leave its error in the
    // log.
    Frames(2, STEP);
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error) + testLog.Count(Engine::LogLevel::Exception), 0);
}

TEST_F(JetBombTest, AnUnarmedBombNeverExplodesByDistance) {
    // MakeBomb sets no target. The fixture's scripted target does stand at the bomb's own
    // position, but the bomb has not been told of it.
    JetBombContext* bomb = MakeBomb(Vector3(0, 0, 0));
    agent->SetEnabled(true);
    Frames(5, STEP);
    EXPECT_EQ(BombBlasts(), 0);
    EXPECT_TRUE(bomb->IsActive());
}

} // namespace
