// A rigged body written as content: every rigging type loads its fields, and an instance's rigs
// point at the instance's own bones.
#include "../content/ContentFixtures.h"

#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/rigging/ChainIKConstraint.h"
#include "engine/rigging/MultiAimConstraint.h"
#include "engine/rigging/RigBuilder.h"
#include "engine/rigging/RiggingTypes.h"
#include "engine/rigging/TwoBoneIKConstraint.h"
#include "engine/scene/FrameLoop.h"

using namespace Engine;
using namespace Engine::Rigging;

namespace {

// Each "ref" is a path from the body's root, such as "Shoulder/Elbow/Hand", the same form the test
// later passes to root.Find. The layers list Grip before Look although Look is the first child of
// Rigs, so the order of Layers() can only come from this list. The "name" field of each rig
// differs from its object's name ("aim" on Look, "firstGrip" on Grip), which shows which of the
// two FindRig goes by.
const char* BODY = R"json({
  "name": "Body",
  "components": [{"type": "RigBuilder", "fields": {"layers": [
    {"rig": {"ref": "Rigs/Grip"}, "active": false}, {"rig": {"ref": "Rigs/Look"}}]}}],
  "children": [
    {"name": "Head", "position": [0, 1.5, 0]},
    {"name": "Shoulder", "position": [0, 1.2, 0], "children": [
      {"name": "Elbow", "position": [1, 0, 0], "children": [{"name": "Hand", "position": [1, 0, 0]}]}]},
    {"name": "LookTarget", "position": [3, 1.5, 3]},
    {"name": "Rigs", "children": [
      {"name": "Look", "components": [{"type": "Rig", "fields": {"name": "aim", "weight": 0.75}}], "children": [
        {"name": "HeadAim", "components": [{"type": "MultiAimConstraint", "fields": {
          "weight": 1, "bones": [{"bone": {"ref": "Head"}, "weight": 1}], "target": {"ref": "LookTarget"},
          "aimAxis": [0, 0, 1], "upAxis": [0, 1, 0], "worldUp": [0, 1, 0], "maxAngle": 90}}]},
        {"name": "Tail", "components": [{"type": "ChainIKConstraint", "fields": {
          "root": {"ref": "Shoulder"}, "tip": {"ref": "Shoulder/Elbow/Hand"}, "target": {"ref": "LookTarget"},
          "maxIterations": 7, "tolerance": 0.01}}]}]},
      {"name": "Grip", "components": [{"type": "Rig", "fields": {"name": "firstGrip", "weight": 0}}], "children": [
        {"name": "ArmIK", "components": [{"type": "TwoBoneIKConstraint", "fields": {
          "weight": 0.5, "root": {"ref": "Shoulder"}, "mid": {"ref": "Shoulder/Elbow"},
          "tip": {"ref": "Shoulder/Elbow/Hand"}, "target": {"ref": "LookTarget"}, "hint": null,
          "targetPositionWeight": 0.25, "targetRotationWeight": 0}}]}]}]}
  ]
})json";

class RiggingContentTest : public ContentFixtures::ContentTest {
protected:
    void SetUp() override {
        // BODY names its components by type string, so the rigging types must be registered before
        // a template is loaded.
        Rigging::RegisterTypes();
        ContentTest::SetUp();
    }
};

TEST_F(RiggingContentTest, ARiggedBodyLoadsAndEachInstanceRigsItsOwnBones) {
    content.Write("templates/Body", BODY);
    // The capture has to exist before the load, or errors reported while the fields are read would
    // not be counted.
    LogCapture log;
    GameObject* source = Content::ContentLoader::LoadTemplate("templates/Body");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    GameObject* first = SceneManager::Instantiate(*source);
    GameObject* second = SceneManager::Instantiate(*source);
    // Moving the whole root carries the second body's head and LookTarget along, so the direction
    // between them stays the same as in the first body.
    second->GetTransform().SetPosition({10, 0, 0});

    Transform& root = first->GetTransform();
    auto* builder = first->GetComponent<RigBuilder>();
    ASSERT_NE(builder, nullptr);
    ASSERT_EQ(builder->Layers().size(), 2u);
    // Layer 0 is Grip, still listed but inactive, so Rigs() holds one rig for the two layers.
    EXPECT_FALSE(builder->Layers()[0].Active);
    ASSERT_EQ(builder->Rigs().size(), 1u);
    Rig* look = builder->FindRig("aim");
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->Weight(), 0.75f);
    EXPECT_EQ(builder->FindRig("firstGrip"), nullptr) << "inactive layers are not evaluated";

    auto* aim = root.Find("Rigs/Look/HeadAim")->GetComponent<MultiAimConstraint>();
    ASSERT_EQ(aim->Bones().size(), 1u);
    EXPECT_EQ(aim->Bones()[0].Bone.Get(), root.Find("Head")) << "references point into the instance";
    EXPECT_EQ(aim->Target(), root.Find("LookTarget"));
    EXPECT_FLOAT_EQ(aim->MaxAngle(), 90);
    auto* chain = root.Find("Rigs/Look/Tail")->GetComponent<ChainIKConstraint>();
    // The content gives just the root and the tip; the chain counts both ends and the bone between
    // them: Shoulder, Elbow, Hand.
    EXPECT_EQ(chain->Chain().size(), 3u);
    EXPECT_EQ(chain->MaxIterations(), 7);
    EXPECT_FLOAT_EQ(chain->Tolerance(), 0.01f);
    auto* ik = root.Find("Rigs/Grip/ArmIK")->GetComponent<TwoBoneIKConstraint>();
    EXPECT_FLOAT_EQ(ik->Weight(), 0.5f);
    EXPECT_EQ(ik->Mid(), root.Find("Shoulder/Elbow"));
    // An explicit null in the content reads back as a null pointer, and the load above still
    // reports no error.
    EXPECT_EQ(ik->Hint(), nullptr);
    EXPECT_FLOAT_EQ(ik->TargetPositionWeight(), 0.25f);
    EXPECT_FLOAT_EQ(ik->TargetRotationWeight(), 0);

    // The head sits at (0, 1.5, 0) and its target at (3, 1.5, 3), an offset of (3, 0, 3). That is
    // 45 degrees from the +Z aim axis and inside the 90 degree limit, so even at rig weight 0.75 a
    // single frame turns the head far beyond the threshold of 1.
    FrameLoop::RunFrame(0.02f);
    for (GameObject* body : {first, second}) {
        Transform* head = body->GetTransform().Find("Head");
        EXPECT_GT(Math::Angle(head->LocalRotation(), Math::Identity()), 1.0f) << body->Name() << " was rigged";
    }
}

} // namespace
