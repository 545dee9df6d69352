// Ragdoll components written in template data: fields and muscle references load and drive.
#include "RagdollFixture.h"

#include "../content/ContentFixtures.h"
#include "engine/content/ContentLoader.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/ProceduralLegs.h"

namespace RagdollTests {
namespace {

// A hanging two-link arm: a static shoulder holds the upper link pinned at its target.
const char* ARM_TEMPLATE = R"json({
  "name": "Arm",
  "components": [
    {"type": "ActiveRagdoll", "fields": {
      "TargetRoot": {"ref": "Target"}, "PinWeight": 0.75, "MuscleWeight": 0.5, "SolverIterations": 25,
      "Muscles": [
        {"Name": "Upper", "Target": {"ref": "Target/Upper"}, "Body": {"ref": "Upper"}, "Group": "Arm", "Parent": -1},
        {"Name": "Lower", "Target": {"ref": "Target/Upper/Lower"}, "Body": {"ref": "Lower"},
         "Joint": {"ref": "Lower"}, "Group": "Hand", "Parent": 0, "Props": {"PinWeight": 0.5, "MassMultiplier": 2}}
      ]}},
    {"type": "BalanceBehaviour", "fields": {"KnockOutDistance": 0.5, "CanGetUp": false}},
    {"type": "ProceduralLegs", "fields": {"StepThreshold": 0.3, "HipHeightBlend": 0.25, "StepBody": {"ref": "Upper"}}}
  ],
  "children": [
    {"name": "Target", "children": [
      {"name": "Upper", "position": [0, 2, 0], "children": [{"name": "Lower", "position": [0.5, 0, 0]}]}]},
    {"name": "Upper", "position": [0, 2, 0], "components": [
      {"type": "BoxCollider", "fields": {"Size": [0.4, 0.1, 0.1]}}, {"type": "Rigidbody"}]},
    {"name": "Lower", "position": [0.5, 2, 0], "components": [
      {"type": "BoxCollider", "fields": {"Size": [0.4, 0.1, 0.1]}}, {"type": "Rigidbody"},
      {"type": "ConfigurableJoint", "fields": {"ConnectedBody": {"ref": "Upper"}, "Anchor": [-0.25, 0, 0]}}]}
  ]
})json";

// Builds on the ragdoll fixture for its registered types and `Simulate`, and points the content
// loader at a temporary folder so the template can be written by the test.
class RagdollContentTest : public RagdollTest {
protected:
    void SetUp() override {
        RagdollTest::SetUp();
        // The root has to be set before the test loads anything, since the template path is
        // relative to it.
        Content::ContentLoader::SetRoot(_content.Dir());
    }
    ContentFixtures::TempContent _content;
};

TEST_F(RagdollContentTest, TemplateFieldsLoadAndTheCopyFollowsItsTarget) {
    _content.Write("templates/Arm", ARM_TEMPLATE);
    // The loaded object is only the source. The checks run on a copy made from it, which shows
    // that references are carried over to the copy.
    GameObject* source = Content::ContentLoader::LoadTemplate("templates/Arm");
    ASSERT_NE(source, nullptr) << (Content::ContentLoader::LastErrors().empty()
                                       ? ""
                                       : Content::ContentLoader::LastErrors()[0]);
    GameObject* arm = SceneManager::Instantiate(*source);
    auto* ragdoll = arm->GetComponent<ActiveRagdoll>();
    ASSERT_NE(ragdoll, nullptr);
    // Exact comparison works here because 0.75, 0.5 and 0.25 have exact binary forms.
    EXPECT_EQ(ragdoll->PinWeight, 0.75f);
    EXPECT_EQ(ragdoll->MuscleWeight, 0.5f);
    EXPECT_EQ(ragdoll->SolverIterations, 25);
    ASSERT_EQ(ragdoll->Muscles.size(), 2u);
    // A reference into the vector, used to the end of the test, so this arm's muscle list must not
    // change size meanwhile.
    const Muscle& lower = ragdoll->Muscles[1];
    EXPECT_EQ(lower.Group, MuscleGroup::Hand);
    EXPECT_EQ(lower.Parent, 0);
    EXPECT_EQ(lower.Props.PinWeight, 0.5f);
    EXPECT_EQ(lower.Props.MassMultiplier, 2);
    // All three are dereferenced below, so an unresolved reference has to stop the test here.
    ASSERT_TRUE(lower.Body && lower.Joint && lower.Target);
    // Body and joint name the same child, "Lower", in the data. Each field picks out the component
    // of its own type on that object.
    EXPECT_EQ(lower.Body->gameObject(), lower.Joint->gameObject());
    EXPECT_EQ(&lower.Body->GetTransform().Parent()->GetGameObject(), arm) << "references point into the copy";
    EXPECT_EQ(ragdoll->TargetRoot->Parent(), &arm->GetTransform());
    EXPECT_EQ(arm->GetComponent<BalanceBehaviour>()->KnockOutDistance, 0.5f);
    EXPECT_FALSE(arm->GetComponent<BalanceBehaviour>()->CanGetUp);
    EXPECT_EQ(arm->GetComponent<ProceduralLegs>()->HipHeightBlend, 0.25f);
    // Two separate components refer to "Upper", and both must arrive at the same body within the
    // copy.
    EXPECT_EQ(arm->GetComponent<ProceduralLegs>()->StepBody.Get(), ragdoll->Muscles[0].Body.Get());

    // Raised from the loaded 0.75 to full, so the holding check at the end runs with the ragdoll's
    // full pin weight.
    ragdoll->PinWeight = 1;
    Simulate(0.02f);
    // The template gives the body no mass of its own, so the expected 2 is a mass of 1 times the
    // multiplier of 2.
    EXPECT_EQ(lower.Body->Mass(), 2) << "the mass multiplier applies";
    // Copied after the multiplier has taken effect, so the new body starts out with the multiplied
    // mass. Applying it afresh would give 2 × 2 = 4.
    GameObject* second = SceneManager::Instantiate(*arm);
    EXPECT_EQ(second->GetComponent<ActiveRagdoll>()->Muscles[1].Body->Mass(), 2);
    Simulate(0.02f);
    // Checked again after a frame, because the first copy's multiplier was also checked only once
    // a frame had run.
    EXPECT_EQ(second->GetComponent<ActiveRagdoll>()->Muscles[1].Body->Mass(), 2) << "a copy is not multiplied again";
    // Removed before the long run, so the second arm takes no part in the holding check.
    SceneManager::DestroyImmediate(second);
    Simulate(2);
    EXPECT_LT(glm::distance(ragdoll->Muscles[0].Body->Position(), ragdoll->Muscles[0].Target->Position()), 0.03f)
        << "the pinned upper link holds against gravity";
    // The lower link has half the pin weight and twice the mass factor, and is allowed a wider
    // error than the upper one.
    EXPECT_LT(glm::distance(lower.Body->Position(), lower.Target->Position()), 0.05f);
}

} // namespace
} // namespace RagdollTests
