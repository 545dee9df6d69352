// The AI character's head sensor: which heads it sees (range, view cone, awareness distance, walls,
// death) and how it writes its target on the scan loop.
#include "game/Scripts/Core/Entity/Head/HeadFixture.h"

#include "Scripts/Core/Entity/Ai/Sensor/RepositorySensor.h"

#include "Scripts/Utils/Constants/Layers.h"

#include "engine/bt/Blackboard.h"

namespace {

using namespace HeadFixture;
using Core::Entity::Ai::Sensor::CharacterAiAdapterRepSensor;

// Heads are placed by their aim point and not by their root, so the angles and distances in the
// tests are the ones the sensor measures.
class RepositorySensorTest : public HeadTest {
protected:
    void SetUp() override {
        HeadTest::SetUp();
        Bt::RegisterVariableType<std::shared_ptr<IAiTarget>>("IAiTarget");
        // Where a shipped head's aim point sits relative to its root.
        MadeHead probe = MakeHead("templates/heads/HungryHead", Vector3(0), 400);
        ASSERT_TRUE(probe.Head);
        // Measured on a real head, so the placement keeps working if the template's aim point
        // moves.
        lookOffset = probe.Head->LookAtTransform()->Position() - probe.Head->GetTransform().Position();
        // The probe leaves the registry as well as the scene, because the sensor looks for heads
        // in the registry and would otherwise meet uid 400 in every test.
        Repository().RemoveGenericEntity<HeadContext>(probe.Head);
        SceneManager::Destroy(&probe.Adapter->GetGameObject());
        SceneManager::Destroy(&probe.Head->GetGameObject());
        Frames(1, STEP);
    }
    /// A sensor at `EYE` facing +z, with its variable on its own blackboard.
    CharacterAiAdapterRepSensor* Sensor(float awareness = 0) {
        GameObject* go = GameObject::Create("AiCharacter");
        go->SetActive(false);
        go->GetTransform().SetPosition(EYE);
        blackboard = go->AddComponent<Bt::Blackboard>();
        blackboard->Declare("AiTarget", "IAiTarget");
        auto* sensor = go->AddComponent<CharacterAiAdapterRepSensor>();
        sensor->_parameterName = "AiTarget";
        sensor->_blackboard = blackboard;
        // Only layers in this mask can block the view. The walls of these tests are made on Wall's
        // default layer, which has to be part of it.
        sensor->envMask = Utils::Constants::LayerMasks::Environment();
        sensor->awarnessDistance = awareness;
        sensor->_scanPeriod = {0.2f, 0.2f};
        // The registry reaches the sensor by injection, so this has to happen before the object is
        // activated and its first frame starts the scan loop.
        container->Inject(*sensor);
        go->SetActive(true);
        return sensor;
    }
    /// A head whose aim point stands `distance` from the sensor, `degrees` to the right of forward.
    MadeHead HeadAt(float degrees, float distance, std::uint32_t uid) {
        // Turns the forward axis about the vertical and scales it. At 0 degrees and distance 10
        // the aim point is (0, 20, 10); subtracting lookOffset gives the root position that puts
        // it there.
        const Vector3 aim = EYE + Math::AngleAxis(degrees, Math::Up) * Math::Forward * distance;
        return MakeHead("templates/heads/HungryHead", aim - lookOffset, uid);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / STEP + 0.5f), STEP); }
    std::shared_ptr<IAiTarget> Target() const { return blackboard->GetValue<std::shared_ptr<IAiTarget>>("AiTarget"); }

    static constexpr Vector3 EYE{0, 20, 0};
    Vector3 lookOffset{0};
    Bt::Blackboard* blackboard = nullptr;
};

TEST_F(RepositorySensorTest, SeesLiveHeadsInItsConeAndRangeOrWithinAwarenessButNeverThroughAWall) {
    struct Case {
        const char* name;
        float degrees;
        float distance;
        float awareness;
        bool wall;
        bool dead;
        bool seen;
    };
    // The pairs close in on each limit: 69 and 71 degrees enclose a half cone of about 70 on both
    // sides, and 51 lies just past the range of 50. Awareness replaces the cone, since a head 3
    // units behind is seen with a distance of 5, but it does not replace the line of sight.
    for (const Case& c : {
             Case{"straight ahead", 0, 10, 0, false, false, true},
             Case{"69 degrees to the side", 69, 10, 0, false, false, true},
             Case{"69 degrees to the other side", -69, 10, 0, false, false, true},
             Case{"71 degrees to the side", 71, 10, 0, false, false, false},
             Case{"behind", 180, 10, 0, false, false, false},
             Case{"beyond the 50 units of range", 0, 51, 0, false, false, false},
             Case{"behind within awareness", 180, 3, 5, false, false, true},
             Case{"behind within awareness behind a wall", 180, 3, 5, true, false, false},
             Case{"ahead behind a wall", 0, 10, 0, true, false, false},
             Case{"ahead but dead", 0, 10, 0, false, true, false},
         }) {
        SCOPED_TRACE(c.name);
        CharacterAiAdapterRepSensor* sensor = Sensor(c.awareness);
        MadeHead head = HeadAt(c.degrees, c.distance, 501);
        ASSERT_TRUE(head.Head);
        GameObject* wall = nullptr;
        if (c.wall) {
            // The wall stands halfway along the line of sight. It is not rotated, so its thin side
            // faces the sensor at 0 and 180 degrees, the angles used with a wall.
            const Vector3 mid = EYE + Math::AngleAxis(c.degrees, Math::Up) * Math::Forward * (c.distance * 0.5f);
            wall = Wall(mid, {3, 3, 0.5f});
        }
        if (c.dead) head.Head->Health().ForceDeath();
        Frames(1, STEP);
        EXPECT_EQ(sensor->ValidateContext(*head.Head), c.seen);
        Repository().RemoveGenericEntity<HeadContext>(head.Head);
        SceneManager::Destroy(&head.Adapter->GetGameObject());
        SceneManager::Destroy(&sensor->GetGameObject());
        // A wall left over from the case before would hide the dead head in the last one, which
        // would then pass for the wrong reason.
        if (wall) SceneManager::Destroy(wall);
        Frames(1, STEP);
    }
}

TEST_F(RepositorySensorTest, TheFirstSeenHeadOfTheRegistryBecomesTheTargetAndALiveTargetIsKept) {
    CharacterAiAdapterRepSensor* sensor = Sensor();
    // The uids follow the order of creation. 501 is outside the cone, 502 is visible at 20 units
    // and 503 at only 5, so choosing 502 tells registry order from both nearest first and first
    // registered.
    MadeHead behind = HeadAt(180, 10, 501);
    MadeHead first = HeadAt(10, 20, 502);
    MadeHead second = HeadAt(-10, 5, 503);
    ASSERT_TRUE(behind.Head && first.Head && second.Head);
    Frames(1, STEP);
    EXPECT_TRUE(sensor->IsScanning()) << "the loop starts at the sensor's first frame";
    ASSERT_TRUE(sensor->ObservedCollection().has_value());
    EXPECT_EQ(Target(), nullptr) << "nothing before the first wait";
    Seconds(0.3f);
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->Uid(), 502u) << "the first seen in the registry's order, not the nearest";

    second.Head->Health().ForceDeath();
    // Longer than two waits of 0.2 s, so the loop has had several chances to change the target.
    Seconds(0.5f);
    EXPECT_EQ(Target()->Uid(), 502u) << "a live target is never replaced";

    first.Head->Health().ForceDeath();
    // 501 is still behind the sensor, and 502 and 503 are dead, so the new head is the only one
    // that can be chosen. It was registered after scanning began, so the sensor must read the live
    // collection and not a copy from its start.
    ASSERT_TRUE(HeadAt(0, 8, 504).Head);
    Seconds(0.5f);
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->Uid(), 504u) << "an inactive target is replaced, and the live set shows later heads";
}

} // namespace
