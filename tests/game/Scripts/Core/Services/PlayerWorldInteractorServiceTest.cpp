// The hold-to-use interactor in the shipped level, headless: hidden at start and left unconnected, and
// its handlers driven by hand over a use object put under the crosshair: near enough shows the button,
// holding fills it and uses the object with the player's body, a release or a miss resets.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/InteractionLogic/PlayerInputInteraction.h"
#include "Scripts/Core/Services/PlayerWorldInteractorService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

#include <vector>

using namespace Engine;
using Core::Entity::InteractionLogic::PlayerInputInteraction;
using Core::Services::PlayerWorldInteractorService;

namespace {

/// A use object that writes down who used it.
struct ScriptedUse final : PlayerInputInteraction {
    // The size tells how often the object was used and the elements tell by whom, so a double use
    // shows up as well as a wrong user.
    std::vector<Core::Entity::EntityContext*> Users;
    void Use(Core::Entity::EntityContext* user) override { Users.push_back(user); }
};

class PlayerWorldInteractorServiceTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        ASSERT_NE(Body(), nullptr);
        interactor = Sandbox()->Resolve<PlayerWorldInteractorService>();
        view = Sandbox()->Resolve<Ui::Sandbox::PlayerInput::PlayerInputView>();
        rays = Sandbox()->Resolve<Core::Services::IRayCastService>();
        ASSERT_NE(view->InteractionButton(), nullptr);
        ASSERT_NE(view->InteractionFiller(), nullptr);
        // A level view sends the ray straight ahead instead of into the ground. The frames after
        // it let the camera and the ray follow the new angle before a test places an object
        // relative to them.
        cameraService->TpvCam()->OptiqaPov()->VerticalAxis().Value = 0; // looking level
        RunFrames(5);
    }
    /// A use object `beyond` metres past the ray's start, straight under the crosshair.
    ScriptedUse* UseObjectAhead(float beyond, float timeToUse) {
        const Transform& camera = cameraService->CurrentBrain()->GetTransform();
        const Vector3 forward = camera.Rotation() * Math::Forward;
        GameObject* go = GameObject::Create("UseObject");
        go->SetLayer(LayerTable::Main().NameToLayer("Objects"));
        // The extra 0.25 is half the box's side, so `beyond` measures to the near face: for 1 the
        // centre lies 1.25 ahead and the face 1.0, when the view runs along one of the box's axes.
        go->GetTransform().SetPosition(rays->RayPosition() + forward * (beyond + 0.25f));
        go->AddComponent<Physics::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        auto* use = go->AddComponent<ScriptedUse>();
        use->TimeToUse = timeToUse;
        // The new collider must be known to physics and then met by a ray cast before CurrentHit
        // shows it, and the tests read CurrentHit as soon as this returns.
        RunFrames(2);
        return use;
    }
    bool ButtonShown() const { return view->InteractionButton()->IsShown(); }
    bool FillShown() const { return view->InteractionFiller()->GetGameObject().ActiveSelf(); }
    // The share of TimeToUse already held, from 0 when idle towards 1 at the moment of use.
    float Fill() const { return view->InteractionFiller()->FillAmount(); }

    std::shared_ptr<PlayerWorldInteractorService> interactor;
    std::shared_ptr<Ui::Sandbox::PlayerInput::PlayerInputView> view;
    std::shared_ptr<Core::Services::IRayCastService> rays;
};

TEST_F(PlayerWorldInteractorServiceTest, TheButtonIsHiddenAtStartAndStaysSoWithNoHandlerConnected) {
    ScriptedUse* use = UseObjectAhead(1, 0);
    // Without this check the test could pass merely because the ray had missed the object.
    ASSERT_EQ(rays->CurrentHit().Collider, use->GetComponent<Engine::Collider>())
        << "the use object is under the crosshair";
    RunFrames(10);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(FillShown());
    EXPECT_EQ(interactor->CurrentInteraction(), nullptr);
    EXPECT_TRUE(use->Users.empty());
}

TEST_F(PlayerWorldInteractorServiceTest, HoldingTheInteractInputFillsTheButtonThenUsesTheObjectWithTheBody) {
    ScriptedUse* use = UseObjectAhead(1, 0.5f);
    // The handlers are not connected to the ray service, so the test passes the current hit on by
    // hand, as a subscription would.
    interactor->OnHitChanged(rays->CurrentHit());
    ASSERT_EQ(interactor->CurrentInteraction(), use) << "nearer than its interact distance";
    EXPECT_TRUE(ButtonShown());
    EXPECT_TRUE(FillShown());

    interactor->OnInteractInput(true);
    // At sixty frames a second this is 0.25 s of the 0.5 s needed, so the filler stands at one
    // half.
    RunFrames(15); // a quarter of a second
    EXPECT_NEAR(Fill(), 0.5f, 0.05f);
    EXPECT_TRUE(use->Users.empty()) << "not before the whole time is held";
    // Together with the first 15 this makes 31 frames, about 0.517 s, one frame more than the half
    // second so that rounding cannot leave the hold just short.
    RunFrames(16);
    ASSERT_EQ(use->Users.size(), 1u);
    EXPECT_EQ(use->Users[0], Body());
    // A completed use also ends the press, and the time held starts again from zero.
    EXPECT_FALSE(interactor->IsPressed());
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(interactor->CurrentInteraction(), use) << "the hit is visited again and the object is still near";
    // Forty frames are about 0.67 s, longer than TimeToUse, so a press that had survived the use
    // would have caused a second one by now.
    RunFrames(40);
    EXPECT_EQ(use->Users.size(), 1u) << "a new use needs a new press";
}

TEST_F(PlayerWorldInteractorServiceTest, AnObjectWithNoTimeToUseIsUsedOnTheFirstFrameHeld) {
    ScriptedUse* use = UseObjectAhead(1, 0);
    interactor->OnHitChanged(rays->CurrentHit());
    interactor->OnInteractInput(true);
    RunFrames(1);
    EXPECT_EQ(use->Users.size(), 1u);
}

TEST_F(PlayerWorldInteractorServiceTest, AFarObjectShowsNothingAndAPressWithoutAnObjectIsIgnored) {
    ScriptedUse* use = UseObjectAhead(5, 0);
    // The ray does reach the object, so the missing button below comes from the distance and not
    // from a miss.
    ASSERT_EQ(rays->CurrentHit().Collider, use->GetComponent<Engine::Collider>());
    interactor->OnHitChanged(rays->CurrentHit());
    EXPECT_EQ(interactor->CurrentInteraction(), nullptr);
    EXPECT_FALSE(ButtonShown());
    // With no current interaction the press is not stored, so it cannot carry over to an object
    // that comes into reach later.
    interactor->OnInteractInput(true);
    EXPECT_FALSE(interactor->IsPressed());
    RunFrames(5);
    EXPECT_TRUE(use->Users.empty());
}

TEST_F(PlayerWorldInteractorServiceTest, AReleaseClearsTheFillAndAMissThenHidesTheButton) {
    ScriptedUse* use = UseObjectAhead(1, 1);
    interactor->OnHitChanged(rays->CurrentHit());
    interactor->OnInteractInput(true);
    // A third of the one second needed: far enough for a visible fill of about 0.33, and well
    // short of a use.
    RunFrames(20);
    ASSERT_GT(Fill(), 0.2f);
    interactor->OnHitMissed();
    EXPECT_TRUE(ButtonShown()) << "a held use is not reset by a miss";
    // The release clears the fill and the time but leaves the button alone. Hiding it takes the
    // next miss, which now resets because nothing is held.
    interactor->OnInteractInput(false);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(interactor->TimePassed(), 0.0f);
    interactor->OnHitMissed();
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(FillShown());
    EXPECT_EQ(interactor->CurrentInteraction(), nullptr);
    // More than the full second of TimeToUse, so a hold still running after the release would have
    // used the object.
    RunFrames(70);
    EXPECT_TRUE(use->Users.empty());
}

} // namespace
