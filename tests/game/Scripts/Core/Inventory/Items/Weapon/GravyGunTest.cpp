// The physics tool's feedback in the player's hands: the hum loops at the muzzle while the drag
// button is down and stops on release or when the tool goes; a straight beam runs to the crosshair
// while a grab is tried and a beam bent towards the hold point while something is held; a spawn or a
// deletion plays its sound and flashes the straight beam for ten frames.
#include "game/Scripts/Core/Services/DragInPlayFixture.h"

#include "Scripts/Core/Services/LineDrawService.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using Core::Inventory::Items::Weapon::GravyGun;

// Drives the tool through the real drag input. The checks read sounds from a recorder that exists
// only inside the base fixture's lifetime, and the beam from the sandbox's own line service.
class GravyGunTest : public DragInPlayFixture {
public:
    void SetUp() override {
        // A fatal failure in the base setup returns here before the recorder is made. The test
        // body is then skipped, and TearDown resets an empty optional, which does nothing.
        ASSERT_NO_FATAL_FAILURE(DragInPlayFixture::SetUp());
        _audio.emplace(); // the running game's plays, from here on
    }
    void TearDown() override {
        // The recorder goes first, in the reverse order of SetUp, so it never outlasts the world
        // the base fixture takes down.
        _audio.reset();
        DragInPlayFixture::TearDown();
    }
    Engine::Render::LineRenderer* Line() {
        // The cast gives null when the resolved service is some other implementation. LineShown
        // then answers false instead of following a null pointer.
        auto* service = dynamic_cast<Core::Services::LineDrawService*>(
            Sandbox()->Resolve<Core::Services::ILineDrawService>().get());
        return service ? service->Line() : nullptr;
    }
    bool LineShown() { return Line() && Line()->GetGameObject().ActiveSelf(); }
    Engine::Vector3 Muzzle(GravyGun& gun) { return gun.ModelOrigin(gun.IsTpvMode())->Position(); }
    /// The plays of `clip` recorded so far.
    std::vector<Engine::Audio::PlayRecord> Plays(const std::string& clip) {
        // Copies the matching records in the order they were played, so the list a test holds does
        // not grow when more sounds are played afterwards.
        std::vector<Engine::Audio::PlayRecord> plays;
        for (const auto& record : _audio->Records())
            if (record.ClipName == clip) plays.push_back(record);
        return plays;
    }

private:
    std::optional<Engine::Audio::RecordingAudio> _audio;
};

// One way for the hum to end. Name serves both as the test's name suffix and in the failure
// message, and End is run on the fixture while the hum is playing.
struct HumEnd {
    const char* Name;
    std::function<void(GravyGunTest&)> End;
};

class GravyGunHumTest : public GravyGunTest, public ::testing::WithParamInterface<HumEnd> {};

TEST_P(GravyGunHumTest, TheHumLoopsAtTheMuzzleWhileTheDragButtonIsDownAndThenStops) {
    GravyGun* gun = SelectTool();
    ASSERT_NE(gun, nullptr);
    HoldDragButton(true);
    RunFrames(2);
    // Counted after two frames with the button down, so a hum started afresh on each frame would
    // give two records and fail.
    const auto hums = Plays("gravy_hum");
    ASSERT_EQ(hums.size(), 1u) << "one hum per press";
    EXPECT_TRUE(hums[0].Loop);
    EXPECT_FLOAT_EQ(hums[0].Volume, GravyGun::HUM_VOLUME);
    EXPECT_FLOAT_EQ(hums[0].SpatialBlend, 1);
    // The handle is taken while the gun still exists. In the ToolDestroyed case the gun pointer
    // must not be used after End, so the last check asks the handle alone.
    Engine::Audio::SoundHandle hum = gun->Hum();
    ASSERT_TRUE(hum.IsPlaying());
    EXPECT_LT(glm::distance(hum.Position(), Muzzle(*gun)), 1e-3f) << "the hum follows the muzzle";

    GetParam().End(*this);
    RunFrames(2);
    EXPECT_FALSE(hum.IsPlaying()) << GetParam().Name << " stops the hum";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

// The last argument turns each Name into part of the test's name, so a new case needs a unique
// name of letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Ends, GravyGunHumTest,
    ::testing::Values(HumEnd{"Release", [](GravyGunTest& test) { test.HoldDragButton(false); }},
                      HumEnd{"ToolDestroyed",
                             [](GravyGunTest& test) { test.PlayerBody()->Inventory->RemoveItem("gravy_gun"); }}),
    [](const ::testing::TestParamInfo<HumEnd>& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(GravyGunTest, AGrabAttemptDrawsTheStraightBeamAndAHoldBendsItTowardsTheHoldPoint) {
    GravyGun* gun = SelectTool();
    ASSERT_NE(gun, nullptr);
    HoldDragButton(true);
    RunFrames(2);
    ASSERT_TRUE(drag->TryInteract()) << "nothing grabbable is on the crosshair";
    ASSERT_TRUE(LineShown()) << "the straight beam shows while a grab is tried";
    EXPECT_LT(glm::distance(Line()->GetPosition(0), Muzzle(*gun)), 0.05f) << "from the muzzle";
    const Engine::Vector3 toHit = rayCast->CurrentHitPoint() - Muzzle(*gun);
    // Points 0 and 19 are taken as the two ends of the beam. With both directions normalised the
    // dot product is the cosine of the angle between them, and 0.999 allows about 2.6 degrees.
    const Engine::Vector3 along = Line()->GetPosition(19) - Line()->GetPosition(0);
    EXPECT_GT(glm::dot(glm::normalize(along), glm::normalize(toHit)), 0.999f) << "straight towards the crosshair point";

    HoldDragButton(false);
    RunFrames(1);
    EXPECT_FALSE(LineShown()) << "released with nothing held, the beam goes";

    Core::Entity::EntityContext* crate = SpawnOnCrosshair("crate", 8);
    HoldDragButton(true);
    RunFrames(2);
    ASSERT_TRUE(Interactor().InDrag());
    input->Axes["Mouse X"] = 1; // the view turns away, so the hold point leads the crate
    RunFrames(6);
    ASSERT_TRUE(LineShown()) << "the bent beam shows while something is held";
    const Engine::Vector3 cratePos = crate->GetTransform().Position();
    EXPECT_LT(glm::distance(Line()->GetPosition(19), cratePos), 0.6f) << "it ends at the held crate";
    const Engine::Vector3 chordMid = (Line()->GetPosition(0) + cratePos) * 0.5f;
    // Point 10 lies near the middle of points 0 to 19, so on a straight beam this offset would be
    // close to zero. A positive dot product means the beam leans to the hold point's side: an
    // offset of (0.2, 0, 0.1) against a direction of (1, 0, 0) gives 0.2 and passes.
    const Engine::Vector3 bend = Line()->GetPosition(10) - chordMid;
    EXPECT_GT(glm::dot(bend, Interactor().TargetPos() - chordMid), 0) << "bent towards the hold point";
    input->Axes.erase("Mouse X");
}

TEST_F(GravyGunTest, ADeletionWithNothingHeldPlaysTheRemoveSoundAndFlashesTheBeamForTenFrames) {
    ASSERT_NE(SelectTool(), nullptr);
    Core::Entity::EntityContext* crate = SpawnOnCrosshair("crate", 9);
    ASSERT_NE(crate, nullptr);
    RunFrames(1);
    deleteService->RayCastDestroy();
    // No frame runs between the deletion and this read, so the sound has to be played within the
    // call itself.
    const auto removes = Plays("gravy_remove");
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_FLOAT_EQ(removes[0].Volume, GravyGun::FEEDBACK_VOLUME);
    int shown = 0;
    // Watches five frames more than the flash should last, so a flash that is too long fails as
    // well as one that is too short. Ten visible frames and five hidden ones give 10.
    for (int frame = 0; frame < 15; ++frame) {
        RunFrames(1);
        shown += LineShown() ? 1 : 0;
    }
    EXPECT_EQ(shown, GravyGun::FLASH_FRAMES) << "the flash lasts ten frames";
    EXPECT_FALSE(LineShown());
}

TEST_F(GravyGunTest, ASpawnPlaysTheSpawnSoundAndAPressDuringTheFlashTakesTheLineOver) {
    GravyGun* tool = SelectTool();
    ASSERT_NE(tool, nullptr);
    tool->OnObjectSpawn(); // what the spawn service's ObjectSpawn calls
    const auto spawns = Plays("gravy_spawn");
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_FLOAT_EQ(spawns[0].Volume, GravyGun::FEEDBACK_VOLUME);
    // Three of the flash's ten frames, so the press below comes while it still has frames left.
    RunFrames(3);
    EXPECT_TRUE(LineShown()) << "the flash is running";
    EXPECT_TRUE(tool->LineStatus());
    HoldDragButton(true);
    RunFrames(2);
    EXPECT_TRUE(drag->TryInteract());
    EXPECT_TRUE(LineShown()) << "the grab beam replaces the flash at once";
    HoldDragButton(false);
    // By now 3 + 2 + 12 = 17 frames have passed since the spawn, more than the flash's ten, so a
    // line left on by either the flash or the grab beam shows up here.
    RunFrames(12);
    EXPECT_FALSE(LineShown()) << "the cancelled flash does not come back";
    EXPECT_FALSE(tool->LineStatus());
}

} // namespace
