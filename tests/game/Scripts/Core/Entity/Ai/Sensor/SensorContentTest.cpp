// The sensors as content sets them up: every field read by name, references to the sensor, the
// selector and the detection point resolved within the template, item assets loaded, and a copy that
// keeps its designer fields but links to its own parts.
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemContextedData.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/TongueAiItemData.h"
#include "Scripts/Core/Entity/Ai/Sensor/ColliderSensor.h"
#include "Scripts/Core/Entity/Ai/Sensor/InventorySensor.h"
#include "Scripts/Core/Entity/Ai/Sensor/RepositorySensor.h"
#include "Scripts/Core/Entity/Ai/TargetFinder/ByDistanceTargetAiSelector.h"
#include "Scripts/GameTypes.h"

#include "engine/content/ContentLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/content/ContentFixtures.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;
using namespace Core::Entity::Ai::Sensor;
namespace Data = Core::Entity::Ai::AiItem::Data;

// Loads sensor components from JSON in a temporary content folder and compares the resulting
// fields with the values written there. The fixture registers the game's types and writes the
// layer configuration, the item assets and this template before it points ContentLoader at the
// folder, and each test then loads from that root. The first test runs the same expectations over
// the loaded template and over an instance made from it, so a link that crosses from one to the
// other shows up as a wrong pointer. The second test loads components that carry no fields and
// reads the values they start with.
const char* HEAD_SENSORS = R"json({"name": "Sensors", "components": [
    {"type": "ByDistanceTargetAiSelector", "fields": {"_parameterName": "AiTarget"}},
    {"type": "OverlapDetection", "fields": {"_scanPeriod": [0.5, 1.5], "_bufferCapacity": 6,
        "_detectionPoint": {"ref": "Eye"}, "_radius": 40, "_layer": 12, "_triggerInteraction": true}},
    {"type": "BlackboardAiTargetObserver", "fields": {"_colliderDetection": {"ref": "", "type": "OverlapDetection"},
        "_parameterName": "AiTarget", "_aiTargetSelector": {"ref": "", "type": "ByDistanceTargetAiSelector"},
        "TargetFaction": "Shooter"}},
    {"type": "CharacterAiAdapterRepSensor", "fields": {"_scanPeriod": [1, 2], "_parameterName": "AiTarget",
        "maxDistance": 30, "envMask": 4096, "awarnessDistance": 4, "viewAngle": 60, "offset": [0, 1, 0]}},
    {"type": "BlackboardAiInventorySensor", "fields": {"_parameterName": "AiItems",
        "_validItems": ["data/ai/Rifle"], "_preloadedItems": ["data/ai/Tongue"]}}],
  "children": [{"name": "Eye", "position": [0, 2, 0]}]})json";

class SensorContentTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        content.Write("config/Layers", ContentFixtures::LAYERS_JSON);
        // The type entry chooses the class that is built for the asset. The test casts back to
        // that class, so a change of type here must be matched there.
        content.Write("data/ai/Rifle", R"json({"type": "ProjectileWeaponAiItemContextedData", "fields": {
            "AttackRange": 12, "Cooldown": 2, "ConstPriority": 5, "UniqueWeapon": true, "ItemId": "rifle"}})json");
        // The path must stay the same as the entry under _preloadedItems in the template, because
        // the sensor names its items by asset path.
        content.Write("data/ai/Tongue", R"json({"type": "TongueAiItemData", "fields": {
            "AttackRange": 6, "RigName": "Tongue", "HandleForwardDuration": 1.5, "DistanceThreshold": 0.5}})json");
        content.Write("templates/Sensors", HEAD_SENSORS);
        Content::ContentLoader::SetRoot(content.Dir());
    }

    // A member, not a local of SetUp, so that a test can write further templates into the folder
    // that is already the loader's root.
    ContentFixtures::TempContent content;
};

TEST_F(SensorContentTest, EveryFieldIsReadAndEachCopyLinksToItsOwnParts) {
    GameObject* source = Content::ContentLoader::LoadTemplate("templates/Sensors");
    ASSERT_NE(source, nullptr);
    // Each load error becomes a non-fatal failure of its own, so all of them are reported,
    // together with the field comparisons that follow.
    for (const auto& e : Content::ContentLoader::LastErrors()) ADD_FAILURE() << e;
    GameObject* copy = SceneManager::Instantiate(*source);
    for (GameObject* go : {source, copy}) {
        SCOPED_TRACE(go == source ? "template" : "copy");
        auto* overlap = go->GetComponent<OverlapDetection>();
        auto* observer = go->GetComponent<BlackboardAiTargetObserver>();
        auto* eyes = go->GetComponent<CharacterAiAdapterRepSensor>();
        auto* inventory = go->GetComponent<BlackboardAiInventorySensor>();
        auto* selector = go->GetComponent<Core::Entity::Ai::TargetFinder::ByDistanceTargetAiSelector>();
        // Fatal on purpose: the lines below dereference all five pointers. A failure here leaves
        // the whole test, so the copy is not examined once the template lacks a component.
        ASSERT_TRUE(overlap && observer && eyes && inventory && selector);
        EXPECT_EQ(overlap->_scanPeriod, Vector2(0.5f, 1.5f));
        EXPECT_EQ(overlap->_bufferCapacity, 6);
        // The expected child is looked up under go itself. For the copy this is the copy's own
        // Eye, so a reference still pointing into the template fails here.
        EXPECT_EQ(overlap->_detectionPoint.Get(), go->GetTransform().Find("Eye"));
        EXPECT_EQ(overlap->_radius, 40);
        EXPECT_EQ(overlap->_layer, 12);
        EXPECT_TRUE(overlap->_triggerInteraction);
        // The reference in the content also gives a component type, and it has to resolve to the
        // component of that type on the same object, in the template and in the copy alike.
        EXPECT_EQ(observer->_colliderDetection.Get(), overlap);
        EXPECT_EQ(observer->_aiTargetSelector.Get(), selector);
        // Written in the content as the text "Shooter" and read into the enum by name.
        EXPECT_EQ(observer->TargetFaction, Core::Entity::Ai::Faction::Shooter);
        EXPECT_EQ(observer->_parameterName, "AiTarget");
        EXPECT_EQ(eyes->_scanPeriod, Vector2(1, 2));
        EXPECT_EQ(eyes->maxDistance, 30);
        // 4096 is 1 << 12, a mask with the single bit of layer 12 set.
        EXPECT_EQ(eyes->envMask, 4096);
        EXPECT_EQ(eyes->awarnessDistance, 4);
        EXPECT_EQ(eyes->viewAngle, 60);
        EXPECT_EQ(eyes->offset, Vector3(0, 1, 0));
        ASSERT_EQ(inventory->_validItems.size(), 1u);
        // The list holds its items through a base type. The cast gives null if the loader built
        // another class, which the next assertion catches before the fields are read.
        auto* rifle = dynamic_cast<Data::ProjectileWeaponAiItemContextedData*>(inventory->_validItems[0].get());
        ASSERT_NE(rifle, nullptr);
        EXPECT_TRUE(rifle->UniqueWeapon);
        EXPECT_EQ(rifle->ItemId, "rifle");
        EXPECT_EQ(rifle->AttackRange(), 12);
        ASSERT_EQ(inventory->_preloadedItems.size(), 1u);
        auto* tongue = dynamic_cast<Data::TongueAiItemData*>(inventory->_preloadedItems[0].get());
        ASSERT_NE(tongue, nullptr);
        EXPECT_EQ(tongue->RigName(), "Tongue");
        // 0.5 has an exact binary form, so comparing for equality needs no tolerance here.
        EXPECT_EQ(tongue->DistanceThreshold, 0.5f);
    }
}

TEST_F(SensorContentTest, DefaultsStandWhereTheContentSaysNothing) {
    content.Write("templates/Bare", R"json({"name": "Bare", "components": [
        {"type": "OverlapDetection"}, {"type": "CharacterAiAdapterRepSensor"}]})json");
    GameObject* shipped = Content::ContentLoader::LoadTemplate("templates/Bare");
    ASSERT_NE(shipped, nullptr);
    // The checks below read the instance, so they cover the defaults after a copy as well as after
    // a load.
    GameObject* bare = SceneManager::Instantiate(*shipped);
    EXPECT_EQ(bare->GetComponent<OverlapDetection>()->_bufferCapacity, 4);
    // No frame is run in this test, so the four slots cannot come from a first update. The size
    // matches the default capacity checked above.
    EXPECT_EQ(bare->GetComponent<OverlapDetection>()->Buffer().size(), 4u) << "the buffer is made at creation";
    auto* eyes = bare->GetComponent<CharacterAiAdapterRepSensor>();
    EXPECT_EQ(eyes->maxDistance, 50);
    EXPECT_EQ(eyes->envMask, Physics::ALL_LAYERS);
    EXPECT_EQ(eyes->awarnessDistance, 0);
    EXPECT_EQ(eyes->viewAngle, 70);
    EXPECT_EQ(eyes->offset, Vector3(0));
}

} // namespace
