// Named rigs of an item written as content: each instance's controllers drive its own rigs, and the
// content errors of the rig table.
#include "../AnimationTriggers/AnimatorGlueFixture.h"
#include "engine/content/ContentFixtures.h"

#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/rigging/Rig.h"

#include <gmock/gmock.h>

using namespace AnimatorGlue;
using Core::AnimationRigging::MonoRigProvider;
using ::testing::HasSubstr;

namespace {

/// An item whose provider sits on "Grips", apart from the rigs it drives.
std::string Item(const std::string& entries) {
    // The entries are spliced in as raw JSON, so each test can supply its own rig table.
    // References such as Rigs/First are resolved from the item's root, not from Grips where the
    // provider sits. Both rigs start at weight 0, so any rise comes from a controller.
    return R"({"name": "Gun", "children": [
        {"name": "Grips", "components": [{"type": "MonoRigProvider", "fields": {"_rigSetupData": )" +
           entries + R"(}}]},
        {"name": "Rigs", "children": [
            {"name": "First", "components": [{"type": "Rig", "fields": {"name": "firstGrip", "weight": 0}}]},
            {"name": "Second", "components": [{"type": "Rig", "fields": {"weight": 0}}]}]},
        {"name": "FirstHandle"}, {"name": "SecondHandle"}]})";
}

// The second entry leaves out both times and so runs on the defaults.
const char* GRIPS = R"([
    {"Key": "firstGrip", "Data": {"Rig": {"ref": "Rigs/First"}, "Target": {"ref": "FirstHandle"}, "EnableTime": 0.25, "DisableTime": 0.5}},
    {"Key": "secondGrip", "Data": {"Rig": {"ref": "Rigs/Second"}, "Target": {"ref": "SecondHandle"}}}])";

class MonoRigProviderTest : public AnimatorGlueTest {
protected:
    void SetUp() override {
        AnimatorGlueTest::SetUp();
        content.Write("config/Layers", ContentFixtures::LAYERS_JSON);
        Content::ContentLoader::SetRoot(content.Dir());
    }
    // Writes the template, loads it and returns a live copy. The checks are EXPECT and not ASSERT
    // because ASSERT can only be used in a function that returns void; a failed load therefore
    // yields null.
    GameObject* Instance(const std::string& entries) {
        content.Write("templates/Gun", Item(entries));
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/Gun");
        EXPECT_NE(source, nullptr);
        EXPECT_TRUE(Content::ContentLoader::LastErrors().empty());
        return source ? SceneManager::Instantiate(*source) : nullptr;
    }
    static MonoRigProvider& Provider(GameObject* gun) {
        return *gun->GetTransform().Find("Grips")->GetGameObject().GetComponent<MonoRigProvider>();
    }
    static Rigging::Rig* RigAt(GameObject* gun, const std::string& path) {
        return gun->GetTransform().Find(path)->GetGameObject().GetComponent<Rigging::Rig>();
    }

    ContentFixtures::TempContent content;
};

TEST_F(MonoRigProviderTest, EachInstanceTweensItsOwnNamedRigs) {
    GameObject* first = Instance(GRIPS);
    // A second copy of the same template, made to show that the references were bound per instance
    // and do not all lead to one shared rig.
    GameObject* second = SceneManager::Instantiate(*Content::ContentLoader::LoadTemplate("templates/Gun"));
    MonoRigProvider& provider = Provider(first);
    ASSERT_EQ(provider.Rigs().size(), 2u);
    EXPECT_EQ(provider.Rigs().count("firstGrip") + provider.Rigs().count("secondGrip"), 2u);
    auto& grip = provider.Rig("firstGrip");
    EXPECT_EQ(grip.Data.Rig.Get(), RigAt(first, "Rigs/First"));
    EXPECT_EQ(grip.RigTarget.Get(), first->GetTransform().Find("FirstHandle"));
    // Rig returns a reference to the stored controller itself, so a caller that keeps it works on
    // the same tween state as the provider.
    EXPECT_EQ(&grip, provider.Rigs().at("firstGrip").get());

    provider.SetRigStatus(true, "firstGrip");
    Frames(4); // the 0.25 s enable time
    EXPECT_FLOAT_EQ(RigAt(first, "Rigs/First")->Weight(), 1);
    EXPECT_FLOAT_EQ(RigAt(first, "Rigs/Second")->Weight(), 0);
    EXPECT_FLOAT_EQ(RigAt(second, "Rigs/First")->Weight(), 0) << "the other instance's rig is its own";
    provider.SetRigStatus(false, "firstGrip");
    // Seven frames are not enough for the 0.5 s lowering and the eighth completes it, just as four
    // completed the 0.25 s raise. This tells the two times apart: with the enable time used for
    // both, the weight would already be 0 here.
    Frames(7);
    EXPECT_GT(RigAt(first, "Rigs/First")->Weight(), 0) << "the 0.5 s disable time";
    Frames(1);
    EXPECT_FLOAT_EQ(RigAt(first, "Rigs/First")->Weight(), 0);
}

TEST_F(MonoRigProviderTest, DuplicateKeysAreAnErrorNamingTheKey) {
    LogCapture log;
    // The capture has to be open before this call, since the duplicate is reported while the item
    // is being instantiated. It is not a load error: Instance still expects the loader's own error
    // list to be empty.
    GameObject* gun = Instance(R"([{"Key": "aim", "Data": {"Rig": {"ref": "Rigs/First"}}},
                                   {"Key": "aim", "Data": {"Rig": {"ref": "Rigs/Second"}}}])");
    EXPECT_TRUE(log.Contains("duplicate rig key \"aim\"", LogLevel::Exception));
    // The first entry is not kept either; a duplicate leaves the whole table empty.
    EXPECT_TRUE(Provider(gun).Rigs().empty());
}

TEST_F(MonoRigProviderTest, AskingForAMissingRigIsAnErrorNamingIt) {
    MonoRigProvider& provider = Provider(Instance(GRIPS));
    const std::vector<std::function<void()>> asks = {
        [&] { provider.Rig("aim"); },
        [&] { provider.SetRigStatus(true, "aim"); },
        [&] { provider.SetRigStatus(false, "aim"); },
    };
    // Each request gets its own try block, because the first throw would otherwise skip the
    // remaining ones. ADD_FAILURE is reached only when a request returns without throwing.
    for (const auto& ask : asks) {
        try {
            ask();
            ADD_FAILURE() << "no error";
        } catch (const KeyNotFoundException& e) {
            EXPECT_THAT(e.what(), HasSubstr("\"aim\""));
        }
    }
}

TEST_F(MonoRigProviderTest, ControllersEndWithTheProvidersObject) {
    GameObject* gun = Instance(GRIPS);
    Provider(gun).SetRigStatus(true, "secondGrip");
    Frames(1);
    // Only the Grips object is destroyed. The rig lives under Rigs and survives, so its weight can
    // still be read afterwards.
    SceneManager::Destroy(gun->GetTransform().Find("Grips")->gameObject());
    Frames(1);
    const float reached = RigAt(gun, "Rigs/Second")->Weight();
    // The tween must be caught midway. Had it already reached 1, an unchanged weight after the
    // next frames would prove nothing about it having stopped.
    ASSERT_LT(reached, 1);
    Frames(8);
    EXPECT_FLOAT_EQ(RigAt(gun, "Rigs/Second")->Weight(), reached) << "its tween stopped with it";
}

} // namespace
