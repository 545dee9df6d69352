// Putting a body's rigs back to their weights at creation, or off, at the end of a frame, and only
// while the first rig disagrees.
#include "../AnimationTriggers/AnimatorGlueFixture.h"
#include "engine/content/ContentFixtures.h"

#include "Scripts/Core/Factory/RigController.h"

#include "engine/content/ContentLoader.h"
#include "engine/rigging/Rig.h"

using namespace AnimatorGlue;
using Core::Factory::RigController;

namespace {

// The weights 0.7 and 0.4 are what enabling must bring back. A comes first in the rig list, so A
// alone decides whether anything is done, while B shows whether the change reached the rest.
const char* BODY = R"({"name": "Body",
    "components": [{"type": "RigController", "fields": {"AimTarget": {"ref": "Target"}, "_rigs": [{"ref": "A"}, {"ref": "B"}]}}],
    "children": [
        {"name": "A", "components": [{"type": "Rig", "fields": {"weight": 0.7}}]},
        {"name": "B", "components": [{"type": "Rig", "fields": {"weight": 0.4}}]},
        {"name": "Target"}]})";

// One table row: the weights set by hand before the call, which call to make, and the weights
// expected after the frame ends.
struct RestoreCase {
    const char* Name;
    float A, B;
    bool Enable;
    float ExpectedA, ExpectedB;
    // GoogleTest finds this friend by argument lookup and prints the row's name in failure
    // messages instead of its raw bytes.
    friend void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.Name; }
};

class RigControllerTest : public AnimatorGlueTest, public ::testing::WithParamInterface<RestoreCase> {
protected:
    void SetUp() override {
        AnimatorGlueTest::SetUp();
        content.Write("config/Layers", ContentFixtures::LAYERS_JSON);
        content.Write("templates/Body", BODY);
        Content::ContentLoader::SetRoot(content.Dir());
    }
    static Rigging::Rig* RigOf(GameObject* body, const char* name) {
        return body->GetTransform().Find(name)->GetGameObject().GetComponent<Rigging::Rig>();
    }

    ContentFixtures::TempContent content;
};

TEST_P(RigControllerTest, SetsEveryRigAtTheEndOfTheFrameOnlyWhileTheFirstDisagrees) {
    const RestoreCase& c = GetParam();
    GameObject* source = Content::ContentLoader::LoadTemplate("templates/Body");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(Content::ContentLoader::LastErrors().empty());
    GameObject* body = SceneManager::Instantiate(*source);
    auto* controller = body->GetComponent<RigController>();
    EXPECT_EQ(controller->AimTarget.Get(), body->GetTransform().Find("Target"));
    Rigging::Rig* a = RigOf(body, "A");
    Rigging::Rig* b = RigOf(body, "B");
    // Set only after the body is instantiated, so the controller's remembered weights stay 0.7 and
    // 0.4 and these count as later changes.
    a->SetWeight(c.A);
    b->SetWeight(c.B);
    c.Enable ? controller->EnableRig() : controller->DisableRig();
    // The call only schedules the work, so a caller that reads a weight in the same frame still
    // sees the old one.
    EXPECT_FLOAT_EQ(a->Weight(), c.A) << "nothing before the end of the frame";
    Frames(1);
    EXPECT_FLOAT_EQ(a->Weight(), c.ExpectedA);
    EXPECT_FLOAT_EQ(b->Weight(), c.ExpectedB);
    Frames(2);
    EXPECT_FLOAT_EQ(b->Weight(), c.ExpectedB) << "done once the first rig agrees";
}

// With A at 0.2 against 0.7 both rigs are restored. With A at 0.705 the gap of 0.005 is within
// tolerance, so B stays at 0.1 although it is far from 0.4. Disabling works the same way against
// 0: A at 0.7 clears both, while A already at 0 leaves B at 0.4. The names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, RigControllerTest,
                         ::testing::Values(RestoreCase{"EnableRestoresEveryRig", 0.2f, 0.9f, true, 0.7f, 0.4f},
                                           RestoreCase{"EnableWithFirstWithinToleranceDoesNothing", 0.705f, 0.1f, true,
                                                       0.705f, 0.1f},
                                           RestoreCase{"DisableClearsEveryRig", 0.7f, 0.4f, false, 0, 0},
                                           RestoreCase{"DisableWithFirstAtZeroDoesNothing", 0, 0.4f, false, 0, 0.4f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

} // namespace
