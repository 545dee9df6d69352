// The shipped first-person hands: every state the held items ask for exists, and every event the weapons
// wait for fires in its animation, played through the item sequencer as a weapon plays it.
#include "../AnimationTriggers/AnimatorGlueFixture.h"

#include "Scripts/Core/CameraSystem/FirstPersonCameraController.h"
#include "Scripts/Core/Entity/LifeEntity.h"
#include "Scripts/Core/Inventory/Items/ItemAnimationBehaviour.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

using namespace AnimatorGlue;
using Core::CameraSystem::FirstPersonCameraController;
using Core::CameraSystem::FirstPersonHands;
using Core::Inventory::Items::AnimationBehaviour;
using Core::Inventory::Items::ItemAnimationBehaviour;

namespace {

// The shipped first-person camera is loaded and instantiated, and its hands are checked against a
// table pairing animation keys with the events awaited in them. One test looks at the wiring and
// at the existence of each state. The other gives the same keys to an item sequencer, plays the
// moves that have an event and waits for it. Sequencer and frame loop have to be stepped together,
// as the sequencer is not part of the scene.
struct Move {
    const char* Key;
    const char* Event; // "" for a state without one
};

// Both tests read this table: a new key needs a state in the hand animator, and a key with an
// event is also played.
const Move MOVES[] = {{"isIdling", ""},    {"isRunning", ""},          {"Empty", ""},
                      {"Shoot", ""},       {"Hit1", "Punch1"},         {"Hit2", "Punch2"},
                      {"LegAttack", "FPVKick"}, {"Grenade Toss", "Toss"}, {"c4toss", "TossC4"},
                      {"Detonate", "DetonatePress"}};

class FirstPersonHandsContent : public AnimatorGlueTest {
protected:
    void SetUp() override {
        AnimatorGlueTest::SetUp();
        // The content root has to be set before the template is loaded from it.
        Content::ContentLoader::SetRoot(Content::ContentLoader::DefaultRoot());
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/camera/FirstPersonCamera");
        ASSERT_NE(source, nullptr) << ::testing::PrintToString(Content::ContentLoader::LastErrors());
        // The tests work on an instance, so nothing they change reaches the loaded template.
        camera = SceneManager::Instantiate(*source)->GetComponent<FirstPersonCameraController>();
        ASSERT_NE(camera, nullptr);
        hands = camera->FPVHands.Get();
        ASSERT_NE(hands, nullptr);
        // Activated explicitly so that the animators under the hands run in the frames that
        // follow.
        hands->GetGameObject().SetActive(true);
    }

    FirstPersonCameraController* camera = nullptr;
    FirstPersonHands* hands = nullptr;
};

TEST_F(FirstPersonHandsContent, TheHandsAreWiredToTheirAnimatorsRigsAndItemHolder) {
    ASSERT_NE(hands->HandAnimator.Get(), nullptr);
    ASSERT_NE(hands->LegAnimator.Get(), nullptr);
    EXPECT_NE(hands->HandAnimator.Get(), hands->LegAnimator.Get());
    EXPECT_NE(hands->MeshRenderer.Get(), nullptr);
    EXPECT_NE(hands->LegMeshRenderer.Get(), nullptr);
    ASSERT_NE(hands->RightHand.Get(), nullptr);
    ASSERT_NE(hands->LeftHand.Get(), nullptr);
    EXPECT_NE(camera->ItemAnimation.Get(), nullptr);
    ASSERT_NE(hands->RigProvider.Get(), nullptr);
    for (const char* grip : {"firstGrip", "secondGrip"}) {
        // Checked before at(), which would throw for a missing grip instead of naming it.
        ASSERT_EQ(hands->RigProvider->Rigs().count(grip), 1u) << grip;
        const auto& rig = *hands->RigProvider->Rigs().at(grip);
        EXPECT_NE(rig.Data.Rig.Get(), nullptr) << grip;
        EXPECT_NE(rig.RigTarget.Get(), nullptr) << grip;
    }
    for (const Move& move : MOVES)
        EXPECT_TRUE(hands->HandAnimator->HasState(0, Anim::StringToHash(move.Key))) << move.Key;
}

TEST_F(FirstPersonHandsContent, EveryEventTheWeaponsAwaitFiresBeforeItsAnimationEnds) {
    ItemAnimationBehaviour sequencer;
    for (const Move& move : MOVES) {
        AnimationBehaviour entry;
        entry.Key = move.Key;
        entry.ExitTime = 2;
        // Idling is the only entry that may be cancelled.
        entry.CanCancel = std::string(move.Key) == "isIdling";
        sequencer.Behaviours.push_back(entry);
    }
    sequencer.Init(camera->ItemAnimation.Get(), hands->HandAnimator.Get(), hands->LegAnimator.Get(),
                   hands->RigProvider.Get());
    for (const Move& move : MOVES) {
        // The first character of "" is the terminating zero, so moves without an event are left
        // out.
        if (!*move.Event) continue;
        auto wait = sequencer.PlayAnimAsync(move.Key, move.Event);
        // At most 40 frames, or 2.5 s: an event that never fires ends in the failed assertion
        // below instead of an endless loop.
        for (int frame = 0; frame < 40 && !wait.IsCompleted(); ++frame) {
            // Stepped by the same DT as the frame, so the sequencer's time keeps pace with the
            // animators.
            sequencer.Update(DT);
            Frames(1);
        }
        ASSERT_TRUE(wait.IsCompletedSuccessfully()) << move.Key;
        EXPECT_EQ(wait.Result(), ItemAnimationBehaviour::TriggerResult(true, std::string(move.Event))) << move.Key;
        // Going back to idle for another 2.5 s lets one move run out before the next begins.
        sequencer.PlayAnim("isIdling");
        for (int frame = 0; frame < 40; ++frame) {
            sequencer.Update(DT);
            Frames(1);
        }
    }
    // A move may deliver its event and still log a complaint, so the log has to stay empty as
    // well.
    EXPECT_EQ(testLog.Count(LogLevel::Error), 0);
    EXPECT_EQ(testLog.Count(LogLevel::Warning), 0);
}

} // namespace
