// The physics tool's drag in the running game: the player's body holds the tool at index 1 and its
// drag button grabs the prop or the body under the crosshair, carries it at a changeable distance,
// keeps it out of walls and floors without blowing up, flings it on release and lets it go when it is
// destroyed mid-hold.
#include "game/Scripts/Core/Services/DragInPlayFixture.h"

#include "Plugins/Outline/OutlineHighLight.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/PuppetPartDragInteraction.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"

#include "engine/ragdoll/ActiveRagdoll.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Core::Entity::InteractionLogic::DragInteraction;
using Engine::Physics::CollisionDetectionMode;

/// Distance of the crate's centre from the camera when it is put on the crosshair (beyond the ray's
/// start, which lies past the body in third person).
constexpr float CRATE_DISTANCE = 8;
/// Half the crate's edge.
constexpr float CRATE_HALF = 0.5f;

// The parameterised suites below derive from this class and add only their case type, so they
// share its helpers. The helpers are public because the lambdas in the case tables are not members
// and reach the game through the fixture reference they are given.
class DragInteractionServiceTest : public DragInPlayFixture {
public:
    // The view is resolved from the sandbox container on each call and the pointer is not owned by
    // the test. It can be null, so the first test asserts it before reading its active state.
    Engine::GameObject* DistanceControl() {
        return Sandbox()->Resolve<Ui::Sandbox::PlayerInput::PlayerInputView>()->DistanceChange();
    }
    /// Selects the tool, stands a crate on the crosshair and holds the drag button until it is held.
    Core::Entity::EntityContext* GrabCrate() {
        // Returning before the spawn leaves the caller with null, so its ASSERT_NE on the crate
        // stops the test before anything is dereferenced.
        if (!SelectTool()) return nullptr;
        Core::Entity::EntityContext* crate = SpawnOnCrosshair("crate", CRATE_DISTANCE);
        // The button goes down only once the crate stands on the crosshair. The grab itself is not
        // checked here, so a caller that needs a hold must assert InDrag() itself.
        HoldDragButton(true);
        RunFrames(2);
        return crate;
    }
};

TEST_F(DragInteractionServiceTest, ThePlayersBodyCarriesThePhysicsToolAtIndexOneAndItsMainActionGrabsACrate) {
    const auto& entries = Body()->Inventory->InventoryItems();
    // Index 1 is read on the next line, so a shorter inventory has to end the test here.
    ASSERT_GT(entries.Count(), 1);
    EXPECT_EQ(entries[1].Id(), "gravy_gun");

    Core::Entity::EntityContext* crate = GrabCrate();
    ASSERT_NE(crate, nullptr);
    auto* crateBody = crate->GetComponent<Engine::Physics::Rigidbody>();
    ASSERT_TRUE(Interactor().InDrag()) << "the drag button grabbed what the crosshair points at";
    EXPECT_EQ(HeldBody(), crateBody);
    // TryInteract is called by hand in the middle of a hold. The input status read next is still
    // true, so the refusal comes from the existing hold and not from a released button.
    EXPECT_FALSE(drag->TryInteract()) << "a grab ends the attempts";
    EXPECT_TRUE(drag->InputStatus().Value());
    EXPECT_EQ(crateBody->CollisionDetection(), CollisionDetectionMode::Continuous);
    EXPECT_TRUE(crate->GetComponent<Outline::OutlineHighLight>()->IsOutlineEnabled()) << "the held crate is outlined";
    ASSERT_NE(DistanceControl(), nullptr);
    EXPECT_TRUE(DistanceControl()->ActiveSelf()) << "the hold-distance control shows while something is held";
    // The sweep hit the crate's near face; the hold starts there, measured from the camera.
    EXPECT_NEAR(Interactor().CurrentDist(), CRATE_DISTANCE - CRATE_HALF - 0.15f, 0.1f);

    // The hold must outlast many frames with the button down, and the drive needs time to bring
    // the crate to its hold point before the distance between them is measured.
    RunFrames(60);
    EXPECT_TRUE(Interactor().InDrag()) << "holding the button keeps the crate";
    // Offset runs from the grabbed point to the body's position, so subtracting it gives the
    // grabbed point. Comparing the centre instead would not do: the near face is 0.5 m from it,
    // more than the 0.2 m allowed below.
    const Engine::Vector3 grabbed = crateBody->Position() - Interactor().CurrentInteraction()->Offset();
    EXPECT_LT(glm::distance(grabbed, Interactor().TargetPos()), 0.2f) << "the grabbed point follows the hold point";

    HoldDragButton(false);
    RunFrames(1);
    EXPECT_FALSE(Interactor().InDrag()) << "letting go drops the crate";
    EXPECT_EQ(crateBody->CollisionDetection(), CollisionDetectionMode::Discrete) << "its collision mode is restored";
    EXPECT_FALSE(crate->GetComponent<Outline::OutlineHighLight>()->IsOutlineEnabled());
    EXPECT_FALSE(DistanceControl()->ActiveSelf());
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

TEST_F(DragInteractionServiceTest, TheDistanceAxisMovesTheHoldWithinItsLimitsAndReleaseFlingsTheCrateThatWay) {
    Core::Entity::EntityContext* crate = GrabCrate();
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(Interactor().InDrag());
    const float start = Interactor().CurrentDist();
    // The axis keeps this value until it is set to -1 near the end, so it is still pushing
    // outwards during the release and the check of the upper limit.
    input->Axes["DistanceChange"] = 1;
    RunFrames(30);
    // The expected travel is speed times frames times the frame length, measured from the distance
    // at the grab and not from zero.
    EXPECT_NEAR(Interactor().CurrentDist() - start, 10 * 30 * FRAME, 0.6f) << "10 m/s further at axis 1";

    auto* crateBody = crate->GetComponent<Engine::Physics::Rigidbody>();
    // Projecting the velocity on the camera's forward axis keeps sideways drift or falling from
    // counting as movement away from the camera.
    const float along = glm::dot(crateBody->Velocity(), Forward());
    EXPECT_GT(along, 3) << "the crate moves away with its hold point";
    HoldDragButton(false);
    // The velocity is read again after two frames without a hold, so what remains is the crate's
    // own motion and not a push from the drive.
    RunFrames(2);
    EXPECT_FALSE(Interactor().InDrag());
    EXPECT_GT(glm::dot(crateBody->Velocity(), Forward()), 3) << "released, it flies on away from the camera";

    // Starting 0.1 m below the limit keeps this short: at 10 m/s the gap closes in a hundredth of
    // a second, and the remaining frames show that the value does not run past 100.
    Interactor().SetCurrDist(99.9f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(Interactor().CurrentDist(), 100) << "held or not, the distance stops at 100";
    input->Axes["DistanceChange"] = -1;
    // Coming back from 100 m at 10 m/s takes up to ten seconds of game time, hence the long run.
    RunFrames(600);
    EXPECT_NEAR(Interactor().CurrentDist(), rayCast->PlaneDist(), 1e-3f) << "and comes no nearer than the ray's start";
}

struct ModeCase {
    const char* Name;
    /// Whether the handle names its body in advance (as a template does) or finds it on its object.
    bool BodySetInAdvance;
};

class DragModeTest : public DragInteractionServiceTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DragModeTest, ABodyThatWasContinuousBeforeTheHoldIsContinuousAfterIt) {
    // GrabCrate is not used because the collision mode and the handle's body have to be set
    // between the spawn and the press.
    ASSERT_NE(SelectTool(), nullptr);
    Core::Entity::EntityContext* crate = SpawnOnCrosshair("crate", CRATE_DISTANCE);
    ASSERT_NE(crate, nullptr);
    auto* crateBody = crate->GetComponent<Engine::Physics::Rigidbody>();
    // Continuous is also the mode a hold applies, so a release that simply set Discrete would pass
    // the first test and fail this one.
    crateBody->SetCollisionDetection(CollisionDetectionMode::Continuous);
    // In the other case TargetRigidbody stays as the factory left it. Both cases must end up
    // holding the same body, which the ASSERT_EQ below confirms before the release is judged.
    if (GetParam().BodySetInAdvance) crate->GetComponent<DragInteraction>()->TargetRigidbody = crateBody;
    HoldDragButton(true);
    RunFrames(2);
    ASSERT_EQ(HeldBody(), crateBody);
    HoldDragButton(false);
    RunFrames(1);
    EXPECT_EQ(crateBody->CollisionDetection(), CollisionDetectionMode::Continuous)
        << "the mode the body had is the one restored";
}

INSTANTIATE_TEST_SUITE_P(Bodies, DragModeTest,
                         ::testing::Values(ModeCase{"FoundOnObject", false}, ModeCase{"SetInAdvance", true}),
                         [](const ::testing::TestParamInfo<ModeCase>& paramInfo) {
                             // gtest builds the test's name from this string, so each case name
                             // must be unique within its table and contain only letters, digits
                             // and underscores.
                             return std::string(paramInfo.param.Name);
                         });

struct WallCase {
    const char* Name;
    /// Thickness of the wall, m: thin walls are where a fast body would tunnel.
    float Thickness;
};

class DragIntoWallTest : public DragInteractionServiceTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(DragIntoWallTest, ACratePressedIntoAWallStaysOutOfItAndItsSpeedStaysBounded) {
    // The crate is grabbed with its centre at 8 m, so it has about 3 m of free run in which to
    // gain speed before it meets the wall.
    constexpr float WALL_DISTANCE = 12;
    const WallCase wall = GetParam();
    Core::Entity::EntityContext* crate = GrabCrate();
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(Interactor().InDrag());
    // The wall is added after the grab, and at 8 m wide and high it leaves the 1 m crate no easy
    // way round.
    Engine::GameObject* block = WallOnCrosshair(WALL_DISTANCE, {8, 8, wall.Thickness});
    auto* crateBody = crate->GetComponent<Engine::Physics::Rigidbody>();
    const Engine::Vector3 wallCentre = block->GetTransform().Position();

    Interactor().SetCurrDist(100); // the hold point lies 93 m behind the wall
    float fastest = 0;
    // The start value lies below any depth the crate can have, so the first frame replaces it.
    float deepest = -1e9f;
    for (int frame = 0; frame < 180; ++frame) {
        RunFrames(1);
        // Speed and depth are sampled every frame because a short spike, or a crate that passed
        // through and came back, would not show in the final state.
        fastest = std::max(fastest, glm::length(crateBody->Velocity()));
        // Depth is signed along the view: negative on the camera's side of the wall's centre,
        // positive beyond it.
        deepest = std::max(deepest, glm::dot(crateBody->Position() - wallCentre, Forward()));
    }
    EXPECT_TRUE(Interactor().InDrag());
    EXPECT_LE(fastest, 25.5f) << "the drive never pushes faster than its cap";
    // A crate flush with the near face has its centre at -1.0 for the thick wall and -0.525 for
    // the thin one. The 0.15 m allowance moves the bounds to -0.85 and -0.375.
    EXPECT_LT(deepest, -wall.Thickness / 2 - CRATE_HALF + 0.15f) << "the crate's centre never passes into the wall";
    EXPECT_LT(glm::length(crateBody->Velocity()), 3) << "pressed against the wall it comes to rest";
    Engine::SceneManager::Destroy(block);
}

INSTANTIATE_TEST_SUITE_P(Walls, DragIntoWallTest, ::testing::Values(WallCase{"Thick", 1}, WallCase{"Thin", 0.05f}),
                         [](const ::testing::TestParamInfo<WallCase>& paramInfo) {
                             return std::string(paramInfo.param.Name);
                         });

// Destroy receives both the fixture and the crate because the cases need different ones: one
// destroys the crate's object directly, the other goes through the fixture's delete service.
struct DestroyCase {
    const char* Name;
    std::function<void(DragInteractionServiceTest&, Core::Entity::EntityContext&)> Destroy;
};

class DestroyWhileHeldTest : public DragInteractionServiceTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyWhileHeldTest, TheHoldIsDroppedWithoutAnError) {
    Core::Entity::EntityContext* crate = GrabCrate();
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(Interactor().InDrag());
    // The handle turns false once the object is destroyed. The raw crate pointer must not be used
    // after the call to Destroy below.
    Engine::Handle<Core::Entity::EntityContext> handle = crate;
    int drops = 0;
    // Only false values are counted, so a current value handed over on subscription would be true
    // here and add nothing.
    auto sub = Interactor().DragStatus().Subscribe([&](bool held) { drops += held ? 0 : 1; });
    GetParam().Destroy(*this, *crate);
    RunFrames(2);
    EXPECT_FALSE(handle) << "the crate is gone";
    EXPECT_FALSE(Interactor().InDrag());
    EXPECT_EQ(Interactor().CurrentInteraction(), nullptr);
    EXPECT_EQ(drops, 1) << "the drop is announced once";
    EXPECT_FALSE(DistanceControl()->ActiveSelf()) << "the hold-distance control hides";
    RunFrames(5); // the drive keeps stepping with nothing held
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
    // The callback writes to a local of this test, so it has to be detached before the function
    // returns. The checks above are EXPECTs, which do not return early and skip this.
    sub->Dispose();
}

INSTANTIATE_TEST_SUITE_P(
    Removals, DestroyWhileHeldTest,
    ::testing::Values(DestroyCase{"ObjectDestroyed",
                                  [](DragInteractionServiceTest&, Core::Entity::EntityContext& crate) {
                                      Engine::SceneManager::Destroy(&crate.GetGameObject());
                                  }},
                      DestroyCase{"DeleteTool",
                                  [](DragInteractionServiceTest& test, Core::Entity::EntityContext& crate) {
                                      // The held crate sits on the crosshair, so the delete tool finds it.
                                      test.deleteService->RayCastDestroy();
                                  }}),
    [](const ::testing::TestParamInfo<DestroyCase>& paramInfo) { return std::string(paramInfo.param.Name); });

struct LimbCase {
    const char* Name;
    bool Dead;
};

class DragLimbTest : public DragInteractionServiceTest, public ::testing::WithParamInterface<LimbCase> {};

TEST_P(DragLimbTest, GrabbingALimbTurnsTheBodyIntoAnOutlinedRagdollAndOnlyALivingOneStandsAgain) {
    ASSERT_NE(SelectTool(), nullptr);
    auto factory = Sandbox()->Resolve<Core::Factory::IObjectFactory>();
    auto* target =
        dynamic_cast<Core::Entity::Characters::CharacterContext*>(factory->CreateObject("pistolman", OnCrosshair(20)));
    ASSERT_NE(target, nullptr);
    RunFrames(1);
    // Death comes before the grab, so the hold starts on a body that is already dead.
    if (GetParam().Dead) target->Health().ForceDeath();
    // The chest's body is moved onto the crosshair with the whole body, just before the press.
    auto* ragdoll = target->GetComponent<Engine::Ragdoll::ActiveRagdoll>();
    ASSERT_NE(ragdoll, nullptr);
    Engine::Transform* chest = target->GetTransform().Find("Ragdoll/Chest");
    ASSERT_NE(chest, nullptr);
    // Example: a chest 12 m too far along the view gives a shift of 12 m back towards the camera,
    // which is then applied to the root.
    const Engine::Vector3 shift = OnCrosshair(CRATE_DISTANCE) - chest->Position();
    Engine::Transform* root = ragdoll->TargetRoot.Get();
    ASSERT_NE(root, nullptr);
    // The rotation is passed unchanged. Turning the root would swing the chest around it and off
    // the crosshair, and the press would miss.
    ragdoll->Teleport(root->Position() + shift, root->Rotation());
    HoldDragButton(true);
    RunFrames(2);
    ASSERT_TRUE(Interactor().InDrag()) << "the limb under the crosshair is grabbed";
    // The cast shows that the hold is on a body part with a link to its character, not on a plain
    // prop handle.
    auto* limb =
        dynamic_cast<Core::Entity::InteractionLogic::PuppetPartDragInteraction*>(Interactor().CurrentInteraction());
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(limb->CharacterContext.Get(), target);
    EXPECT_TRUE(target->CharacterOutline->IsOutlineEnabled()) << "the whole body is outlined";
    // PinWeight gets forty frames to change, and it is compared with 0.05 and 0.95 instead of
    // exactly 0 and 1.
    RunFrames(40);
    EXPECT_LT(ragdoll->PinWeight, 0.05f) << "the held body hangs limp";

    HoldDragButton(false);
    RunFrames(40);
    EXPECT_FALSE(target->CharacterOutline->IsOutlineEnabled());
    // The outline goes off in both cases, so the pin weight is what tells a living body from a
    // dead one after release.
    if (GetParam().Dead) EXPECT_LT(ragdoll->PinWeight, 0.05f) << "a dead body stays limp";
    else EXPECT_GT(ragdoll->PinWeight, 0.95f) << "a living body is pinned again";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Bodies, DragLimbTest, ::testing::Values(LimbCase{"Alive", false}, LimbCase{"Dead", true}),
                         [](const ::testing::TestParamInfo<LimbCase>& paramInfo) {
                             return std::string(paramInfo.param.Name);
                         });

} // namespace
