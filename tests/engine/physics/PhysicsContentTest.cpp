// Bodies, colliders, joints and materials loaded from content through the content loader.
#include "PhysicsFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsMaterial.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace PhysicsTests {
namespace {

// The index 11 is what the test later reads back from the copied crate's collider. It differs from
// 0, the layer the fixture's builders use by default, so a loader that ignored the template's
// "Props" would be noticed.
const char* LAYERS = R"json({"layers": {"Default": 0, "Props": 11}})json";

// The box is 0.5 high and its centre is lifted by 0.25, so its underside is at 0.25 - 0.25 = 0,
// level with the object's origin. The simulation check depends on this: it reads the transform's y
// directly as the height of the crate's bottom. Changing Size or Center moves the expected resting
// height.
const char* CRATE = R"json({
  "name": "Crate", "layer": "Props", "position": [0, 3, 0],
  "components": [
    {"type": "Rigidbody", "fields": {"Mass": 4, "Drag": 0.5, "AngularDrag": 0.1, "UseGravity": true,
      "CollisionDetection": "Continuous", "Constraints": "FreezeRotation"}},
    {"type": "BoxCollider", "fields": {"Size": [1, 0.5, 1], "Center": [0, 0.25, 0], "Material": "materials/Rubber"}}
  ],
  "children": [
    {"name": "Lid", "position": [0, 0.6, 0], "components": [
      {"type": "Rigidbody", "fields": {"Mass": 0.5}},
      {"type": "SphereCollider", "fields": {"Radius": 0.1, "IsTrigger": false}},
      {"type": "HingeJoint", "fields": {"ConnectedBody": {"ref": ""}, "Axis": [1, 0, 0], "UseLimits": true,
        "MinAngle": -20, "MaxAngle": 80, "BreakForce": 1000}}
    ]}
  ]
})json";

// The ground box is given no material, so the bounce comes from this side alone. With "Maximum"
// the larger of the two bounciness values wins and 0.8 survives the pairing; an averaging rule
// could weaken the rebound the test waits for.
const char* RUBBER = R"json({"type": "PhysicsMaterial", "fields": {
  "DynamicFriction": 0.9, "StaticFriction": 1.0, "Bounciness": 0.8, "BounceCombine": "Maximum"}})json";

class PhysicsContentTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        _dir = std::filesystem::temp_directory_path() / ("physics_content_" + std::to_string(::getpid()));
        // A run that ended before TearDown can leave files behind, and process ids are reused.
        // Removing a path that does not exist does nothing, so a first run passes through here
        // too.
        std::filesystem::remove_all(_dir);
        Write("config/Layers", LAYERS);
        Write("templates/Crate", CRATE);
        Write("materials/Rubber", RUBBER);
        // The root is set once the layer table, template and material are on disk, and before a
        // test asks for a load.
        Content::ContentLoader::SetRoot(_dir.string());
    }
    void TearDown() override {
        // The base class tears down first, while the content directory still exists.
        PhysicsTest::TearDown();
        std::filesystem::remove_all(_dir);
    }
    // `path` is relative to the content root and has no extension, the same form LoadTemplate
    // takes. Missing parent folders are created first, because an ofstream does not create them.
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete on return.
    void Write(const std::string& path, const char* text) const {
        const auto file = _dir / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path _dir;
};

TEST_F(PhysicsContentTest, TemplateWithBodyColliderMaterialAndJointLoadsAndSimulates) {
    GameObject* crate = Content::ContentLoader::LoadTemplate("templates/Crate");
    // The message is built only on failure, and the list is tested before element 0 is read, since
    // a null result might come without an error.
    ASSERT_NE(crate, nullptr) << (Content::ContentLoader::LastErrors().empty()
                                      ? ""
                                      : Content::ContentLoader::LastErrors()[0]);
    EXPECT_TRUE(Content::ContentLoader::LastErrors().empty());

    Rigidbody* body = crate->GetComponent<Rigidbody>();
    auto* box = crate->GetComponent<BoxCollider>();
    ASSERT_TRUE(body && box);
    // Exact comparison works here because 4, 0.5 and 0.25 have exact binary forms.
    EXPECT_EQ(body->Mass(), 4);
    EXPECT_EQ(body->Drag(), 0.5f);
    EXPECT_EQ(body->CollisionDetection(), CollisionDetectionMode::Continuous);
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(box->Size(), Vector3(1, 0.5f, 1));
    EXPECT_EQ(box->Center(), Vector3(0, 0.25f, 0));
    ASSERT_NE(box->Material(), nullptr);
    EXPECT_EQ(box->Material()->Bounciness, 0.8f);
    EXPECT_EQ(box->Material()->BounceCombine, CombineMode::Maximum);
    // This has to come before Ground and Instantiate, so that the loaded template is the only
    // thing that could have added a body.
    EXPECT_EQ(PhysicsWorld::BodyCount(), 0) << "templates are never simulated";

    Ground();
    GameObject* copy = SceneManager::Instantiate(*crate);
    GameObject* lid = &copy->GetTransform().Find("Lid")->GetGameObject();
    auto* hinge = lid->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), copy->GetComponent<Rigidbody>()) << "the reference points into the copy";
    EXPECT_EQ(copy->GetComponent<Collider>()->Layer(), 11);
    // The pointers are compared, not the values: copying the crate must not clone its material.
    EXPECT_EQ(copy->GetComponent<Collider>()->Material(), box->Material()) << "assets stay shared";

    // Dropped from 3 m, the bouncy crate comes back up after its first impact.
    float lowest = 10, highestAfter = 0;
    // Each new minimum also resets `highestAfter`, so the fall itself never counts as a rebound.
    // Heights of 3, 1, 0, 0.9 end with lowest 0 and highestAfter 0.9. A later landing that went
    // deeper than the first would restart the peak from there.
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        const float y = copy->GetTransform().Position().y;
        if (y < lowest) {
            lowest = y;
            highestAfter = y;
        }
        highestAfter = std::max(highestAfter, y);
    }
    EXPECT_NEAR(lowest, 0, 0.05f) << "the box's bottom (its centre offset up by 0.25) rests on the ground";
    EXPECT_GT(highestAfter, lowest + 0.5f) << "Maximum combine gives the rubber's bounce";
    EXPECT_LT(Math::Angle(copy->GetTransform().Rotation(), Math::Identity()), 0.1f) << "rotation is frozen";
    // The lid starts 0.6 above the crate's origin, so 0.7 leaves 0.1 of slack for the joint while
    // both bounce.
    EXPECT_LT(glm::distance(lid->GetTransform().Position(), copy->GetTransform().Position()), 0.7f)
        << "the lid stays hinged to the crate";
}

TEST_F(PhysicsContentTest, FieldErrorsNameTheFieldAndTheValue) {
    Write("templates/Bad", R"json({"name": "Bad", "components": [
      {"type": "Rigidbody", "fields": {"CollisionDetection": "Sometimes"}}]})json");
    // Capturing starts before the load, since the error is logged during it.
    LogCapture log;
    // One unknown enum name fails the whole template: the result is null, not an object with a
    // default in that field.
    EXPECT_EQ(Content::ContentLoader::LoadTemplate("templates/Bad"), nullptr);
    ASSERT_FALSE(Content::ContentLoader::LastErrors().empty());
    const std::string& error = Content::ContentLoader::LastErrors()[0];
    EXPECT_NE(error.find("CollisionDetection"), std::string::npos) << error;
    EXPECT_NE(error.find("Sometimes"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("Sometimes", LogLevel::Error));
}

} // namespace
} // namespace PhysicsTests
