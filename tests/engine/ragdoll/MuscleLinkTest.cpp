// The limb-to-muscle link: lookups of its ragdoll and muscle, hits and severing through it, and the
// errors of a limb that has no muscle.
#include "RagdollFixture.h"

#include "../content/ContentFixtures.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/ragdoll/MuscleLink.h"

#include <functional>
#include <string>

namespace RagdollTests {
namespace {

// Builds on the standing ragdoll and attaches links to its limbs as a test needs them.
class MuscleLinkTest : public RagdollTest {
protected:
    // Adds a new link to the muscle's body object on every call, with neither ragdoll nor index
    // set, so both have to be looked up.
    MuscleLink* LinkOn(int muscle) { return Body(muscle)->GetGameObject().AddComponent<MuscleLink>(); }
};

TEST_F(MuscleLinkTest, FindsItsRagdollAboveAndItsMuscleByItsBody) {
    for (int muscle : {int(B::PELVIS), int(B::RIGHT_LOWER_ARM), int(B::LEFT_FOOT)}) {
        MuscleLink* link = LinkOn(muscle);
        EXPECT_EQ(link->Ragdoll(), Human.Ragdoll) << Human.Ragdoll->Muscles[muscle].Name;
        EXPECT_EQ(link->MuscleIndex(), muscle) << Human.Ragdoll->Muscles[muscle].Name;
    }
}

TEST_F(MuscleLinkTest, SetLinksWinOverTheLookups) {
    // A link away from the ragdoll's tree, told both ends, acts on the muscle it was told.
    MuscleLink* link = GameObject::Create("Remote")->AddComponent<MuscleLink>();
    link->SetRagdoll(Human.Ragdoll);
    link->SetMuscleIndex(B::HEAD);
    EXPECT_EQ(link->MuscleIndex(), B::HEAD);
    ASSERT_TRUE(link->Sever());
    EXPECT_TRUE(Human.Ragdoll->IsSevered(B::HEAD));
    EXPECT_FALSE(Human.Ragdoll->IsSevered(B::SPINE));
}

TEST_F(MuscleLinkTest, HitPushesTheLimbAndLetsItsPinGo) {
    Simulate(0.5f);
    MuscleLink* link = LinkOn(B::LEFT_LOWER_ARM);
    Physics::Rigidbody* arm = Body(B::LEFT_LOWER_ARM);
    // The arm may still sway a little after half a second, so the gain is measured against this
    // speed, not against zero.
    const Vector3 before = arm->Velocity();
    ASSERT_TRUE(link->Hit(1, Vector3(0, 0, 100), arm->Position()));
    // Force times step over mass gives the change in speed: with a 0.02 s step, 100 on a 2 kg body
    // would add 1 m/s. It is read with no step in between, so the hit must change the velocity
    // right away.
    EXPECT_NEAR(arm->Velocity().z - before.z, 100 * Time::FixedDeltaTime() / arm->Mass(), 1e-3f)
        << "the force acts at the point for one physics step";
    // Letting go 1 of a full pin leaves 1 - 1 = 0.
    EXPECT_EQ(Human.Ragdoll->EffectivePinWeight(B::LEFT_LOWER_ARM), 0) << "fully unpinned at once";
    EXPECT_GT(Human.Ragdoll->EffectivePinWeight(B::RIGHT_LOWER_ARM), 0) << "the other arm is untouched";
    Simulate(1);
    EXPECT_GT(Human.Ragdoll->EffectivePinWeight(B::LEFT_LOWER_ARM), 0.99f) << "the pin recovers";
}

TEST_F(MuscleLinkTest, SeverTakesTheMuscleAndItsChildren) {
    MuscleLink* link = LinkOn(B::LEFT_UPPER_LEG);
    EXPECT_FALSE(link->IsSevered());
    ASSERT_TRUE(link->Sever());
    // Cutting the thigh must reach the foot, two levels down, and not just the direct child.
    for (int muscle : {int(B::LEFT_UPPER_LEG), int(B::LEFT_LOWER_LEG), int(B::LEFT_FOOT)})
        EXPECT_TRUE(Human.Ragdoll->IsSevered(muscle)) << Human.Ragdoll->Muscles[muscle].Name;
    EXPECT_FALSE(Human.Ragdoll->IsSevered(B::RIGHT_UPPER_LEG));
    // This link is added after the cut, so it reads the state from the ragdoll and does not depend
    // on having seen the sever happen.
    EXPECT_TRUE(LinkOn(B::LEFT_FOOT)->IsSevered()) << "a child's link sees its muscle severed";
}

TEST_F(MuscleLinkTest, ALimbWithoutAMuscleRefusesAndSaysSoOnce) {
    // The link is built through a function, so that it is created inside the loop, while that
    // case's log capture is already running.
    struct Case {
        const char* name;
        std::function<MuscleLink*()> make;
        const char* error;
    };
    const Case cases[] = {
        {"outside any ragdoll", [] { return GameObject::Create("Loose")->AddComponent<MuscleLink>(); },
         "no ActiveRagdoll"},
        {"under the ragdoll without a muscle body",
         [this] {
             GameObject* prop = GameObject::Create("Strap");
             // Under the root the link does find a ragdoll, so what fails here is the second
             // lookup, the muscle by its body.
             prop->GetTransform().SetParent(&Human.Root->GetTransform());
             return prop->AddComponent<MuscleLink>();
         },
         "none of the ragdoll's muscle bodies"},
        {"an index past the muscles",
         [this] {
             MuscleLink* link = LinkOn(B::HEAD);
             // Valid indexes end at MUSCLE_COUNT - 1, so this is the first one past them.
             link->SetMuscleIndex(B::MUSCLE_COUNT);
             return link;
         },
         "outside the ragdoll's muscles"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count of one error belongs to this link alone.
        LogCapture log;
        MuscleLink* link = c.make();
        // The index, the hit, the sever and the query each run into the same missing muscle.
        // Together they may log a single error, and each must report failure through its return
        // value without throwing.
        EXPECT_EQ(link->MuscleIndex(), -1) << c.name;
        EXPECT_FALSE(link->Hit(1, Vector3(0, 1, 0), Vector3(0))) << c.name;
        EXPECT_FALSE(link->Sever()) << c.name;
        EXPECT_FALSE(link->IsSevered()) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name << ": one error however often it is asked";
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.name;
        EXPECT_TRUE(log.Contains(link->GetGameObject().Name(), LogLevel::Error)) << c.name << ": names the object";
    }
    // The refused sever calls must not have cut some other muscle instead.
    for (int i = 0; i < B::MUSCLE_COUNT; ++i) EXPECT_FALSE(Human.Ragdoll->IsSevered(i));
}

TEST_F(MuscleLinkTest, ATemplateCopyLinksToItsOwnRagdoll) {
    ContentFixtures::TempContent content;
    Content::ContentLoader::SetRoot(content.Dir());
    // Each link stores just one half: Upper has an index but no ragdoll, Lower has a ragdoll
    // reference but no index. Between them they test both lookups and the remapping of references
    // when the template is copied.
    content.Write("templates/Arm", R"json({
      "name": "Arm",
      "components": [{"type": "ActiveRagdoll", "fields": {"Muscles": [
        {"Name": "Upper", "Target": {"ref": "Target/Upper"}, "Body": {"ref": "Upper"}, "Parent": -1},
        {"Name": "Lower", "Target": {"ref": "Target/Lower"}, "Body": {"ref": "Lower"}, "Parent": 0}]}}],
      "children": [
        {"name": "Target", "children": [{"name": "Upper", "position": [0, 2, 0]}, {"name": "Lower", "position": [0.5, 2, 0]}]},
        {"name": "Upper", "position": [0, 2, 0], "components": [
          {"type": "BoxCollider", "fields": {"Size": [0.4, 0.1, 0.1]}}, {"type": "Rigidbody"},
          {"type": "MuscleLink", "fields": {"MuscleIndex": 0}}]},
        {"name": "Lower", "position": [0.5, 2, 0], "components": [
          {"type": "BoxCollider", "fields": {"Size": [0.4, 0.1, 0.1]}}, {"type": "Rigidbody"},
          {"type": "MuscleLink", "fields": {"Ragdoll": {"ref": ""}}}]}]
    })json");
    GameObject* source = Content::ContentLoader::LoadTemplate("templates/Arm");
    // Restored right after loading and before the first assertion, since a failed ASSERT leaves
    // the test at once and would keep the temporary root for later tests.
    Content::ContentLoader::SetRoot(Content::ContentLoader::DefaultRoot());
    ASSERT_NE(source, nullptr) << (Content::ContentLoader::LastErrors().empty()
                                       ? ""
                                       : Content::ContentLoader::LastErrors()[0]);
    GameObject* copy = SceneManager::Instantiate(*source);
    auto* ragdoll = copy->GetComponent<ActiveRagdoll>();
    auto links = copy->GetComponentsInChildren<MuscleLink>();
    // An assertion, because the lines below index both links; they are expected in child order,
    // Upper and then Lower.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->Ragdoll(), ragdoll);
    EXPECT_EQ(links[0]->MuscleIndex(), 0);
    EXPECT_EQ(links[1]->Ragdoll(), ragdoll) << "the reference is remapped to the copy";
    // Lower is the second entry in the muscle list, so a search by the copied body has to give 1.
    EXPECT_EQ(links[1]->MuscleIndex(), 1) << "found by the copy's body";
}

} // namespace
} // namespace RagdollTests
