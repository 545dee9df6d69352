// The scene's blood-decal painter: one decal per real-time delay window, painted on the surface the
// asked direction meets, surviving a disable inside its window; and its colour switch.
#include "game/Scripts/Core/Factory/VFXFactory/EffectFixture.h"

#include "Scripts/Common/PaintLink.h"

#include "engine/core/Log.h"
#include "engine/decals/DecalPainter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace EffectFixture;
using Common::PaintLink;

// Exercises the decal painter link by sending it hits and counting the live decals on the
// DecalPainter beside it. Hits go through PaintLink::Instance() as they would from game code,
// while the fixture keeps direct pointers for inspecting and switching the components. Frames(n)
// moves time on by n steps of 0.1 s, which is how tests enter and leave the delay window. DOWN
// passes Forward as the up hint because Math::Up lies along the look direction and could not
// settle the roll.
const Quaternion DOWN = Math::LookRotation(Vector3(0, -1, 0), Math::Forward);

class PaintLinkTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        Tween::Tweens::Init();
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the height the
        // decal is checked against.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<Physics::BoxCollider>()->SetSize({20, 1, 20});
        GameObject* object = GameObject::Create("Blood");
        // Added before the link, so the painter is already on the object when PaintLink arrives.
        painter = object->AddComponent<Decals::DecalPainter>();
        link = object->AddComponent<PaintLink>();
    }
    /// A bleeding hit one metre above the floor, blood flying down.
    void Bleed() { PaintLink::Instance()->HandleDecal(Vector3(0, 1, 0), DOWN); }

    Decals::DecalPainter* painter = nullptr;
    PaintLink* link = nullptr;
};

TEST_F(PaintLinkTest, PaintsOneDecalPerSecondOfRealTime) {
    Time::SetTimeScale(0.25f); // slow motion does not stretch the window
    Bleed();
    ASSERT_EQ(painter->LiveCount(), 1);
    EXPECT_NEAR(painter->LiveDecals()[0]->GetTransform().Position().y, 0, 0.05f) << "on the floor below";
    Frames(3); // 0.3 s
    Bleed();
    EXPECT_EQ(painter->LiveCount(), 1) << "a second hit inside the window paints nothing";
    // In scaled time only 0.3 s have passed (1.2 * 0.25), so a window measured in game time would
    // still be closed and the next hit would paint nothing.
    Frames(9); // 1.2 s after the first
    Bleed();
    EXPECT_EQ(painter->LiveCount(), 2);
    // Now 1.7 s after the first decal but 0.5 s after the second. A window counted from the first
    // would let this hit through.
    Frames(5);
    Bleed();
    EXPECT_EQ(painter->LiveCount(), 2) << "the window restarts at each decal";
}

TEST_F(PaintLinkTest, BloodFlyingAtNothingNearPaintsNothing) {
    PaintLink::Instance()->HandleDecal(Vector3(0, 1, 0), Math::LookRotation(Math::Up));
    EXPECT_EQ(painter->LiveCount(), 0);
    // The same direction does paint from a height of 1, so the difference here is distance alone.
    PaintLink::Instance()->HandleDecal(Vector3(0, 5, 0), DOWN);
    EXPECT_EQ(painter->LiveCount(), 0) << "the floor is beyond the short reach";
}

TEST_F(PaintLinkTest, ADisableInsideTheWindowDoesNotShutThePainter) {
    Bleed();
    link->SetEnabled(false);
    Bleed();
    EXPECT_EQ(painter->LiveCount(), 1) << "a disabled painter paints nothing";
    // No frame has run since the first decal, so its window would still be open; enabling the link
    // has to clear it for the next hit to paint.
    link->SetEnabled(true);
    Bleed();
    EXPECT_EQ(painter->LiveCount(), 2) << "enabled again it paints at once";
    Frames(12);
    Bleed();
    EXPECT_EQ(painter->LiveCount(), 3) << "and its window runs as before";
}

TEST_F(PaintLinkTest, GreenDropsTheRandomColoursAndRedRestoresTheTint) {
    // Gives the list an entry, so that finding it empty later shows ChangeColor(true) cleared it.
    painter->Modifiers().push_back({Color{0.5f, 0.5f, 0.5f, 1}, Color{1, 1, 1, 1}});
    const Color tint = painter->DefaultStyle().Tint;
    Decals::DecalStyle green = painter->DefaultStyle();
    green.Tint = {0, 1, 0, 1};
    // The style turns green before ChangeColor is called. A link that saved the tint at that call
    // would later restore green instead of the original colour.
    painter->SetDefaultStyle(green);
    link->ChangeColor(true);
    EXPECT_TRUE(painter->Modifiers().empty());
    link->ChangeColor(false);
    EXPECT_EQ(painter->DefaultStyle().Tint, tint) << "back to the colour it had when enabled";
}

TEST_F(PaintLinkTest, FindLogsAMissingPainterOnceAndFindsOneAddedLater) {
    ASSERT_EQ(PaintLink::Find(), link);
    SceneManager::Destroy(&link->GetGameObject());
    Frames(1);
    // Capturing starts after the destruction, so the count covers what the three Find calls log
    // and nothing earlier.
    LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PaintLink::Find(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    PaintLink* added = GameObject::Create("Blood2")->AddComponent<PaintLink>();
    // The earlier misses must not be remembered as a final answer: Find has to search again and
    // pick up the new component.
    EXPECT_EQ(PaintLink::Find(), added);
}

} // namespace
