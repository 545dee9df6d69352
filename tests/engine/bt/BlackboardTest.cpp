// The blackboard: typed variables, their write semantics, object types, and declarations from content.
#include "engine/bt/Blackboard.h"
#include "engine/bt/BtTypes.h"
#include "engine/bt/TreeAsset.h"
#include "engine/content/ContentFixtures.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using namespace Engine::Bt;

namespace {

// Stands for an arbitrary object type, held in variables through a shared pointer or a raw
// pointer.
struct Target {
    int Id = 0;
};

class BlackboardTest : public EngineTest {
protected:
    // The type name has to be registered before Make declares a variable with it.
    void SetUp() override { RegisterVariableType<std::shared_ptr<Target>>("TestTarget"); }
    // Declares one variable of each kind the tests need, all without writing to them, so they
    // start at their defaults: false, 0, an empty text, a zero vector and no target.
    Blackboard& Make() {
        auto* go = GameObject::Create("Agent");
        auto& bb = *go->AddComponent<Blackboard>();
        bb.Declare("flag", "bool");
        bb.Declare("count", "int");
        bb.Declare("speed", "float");
        bb.Declare("label", "string");
        bb.Declare("point", "Vector3");
        bb.Declare("target", "TestTarget");
        return bb;
    }
};

TEST_F(BlackboardTest, WritesStoreEvenAnEqualValueAndRefuseMissingNamesAndOtherTypes) {
    Blackboard& bb = Make();
    ASSERT_TRUE(bb.SetValue("speed", 2.5f));
    // The count is taken after the first write, so the equal write below must raise it by exactly
    // one.
    const auto writes = bb.GetVariable("speed")->WriteCount();

    // An equal value is still a write: readers that watch writes see it.
    EXPECT_TRUE(bb.SetValue("speed", 2.5f));
    EXPECT_EQ(bb.GetVariable("speed")->WriteCount(), writes + 1);
    EXPECT_FALSE(testLog.Contains("speed", LogLevel::Error));

    // The write is kept as a function so that it runs inside the loop, after the log has been
    // cleared for its own case.
    struct Case {
        const char* what;
        std::function<bool()> write;
        const char* logged;
    };
    // Types must match exactly, without conversion: the literal 1 makes SetValue an int write,
    // which a float variable refuses although the number would fit.
    const Case cases[] = {
        {"missing name", [&] { return bb.SetValue("sped", 1.0f); }, "\"sped\""},
        {"int into float", [&] { return bb.SetValue("speed", 1); }, "\"speed\" is of type float, not int"},
        {"float into bool", [&] { return bb.GetVariable("flag")->Set(1.0f); }, "\"flag\" is of type bool, not float"},
        {"object into int", [&] { return bb.SetValue("count", std::make_shared<Target>()); },
         "\"count\" is of type int, not TestTarget"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testLog.Clear();
        EXPECT_FALSE(c.write());
        EXPECT_TRUE(testLog.Contains(c.logged, LogLevel::Error));
    }
    // Nothing was declared or changed by the refused writes.
    EXPECT_EQ(bb.GetVariable("sped"), nullptr);
    // The values are still those from before the loop: 2.5 from the accepted writes, and the
    // untouched defaults for the other two.
    EXPECT_EQ(bb.GetValue<float>("speed"), 2.5f);
    EXPECT_EQ(bb.GetValue<bool>("flag"), false);
    EXPECT_EQ(bb.GetValue<int>("count"), 0);
}

TEST_F(BlackboardTest, ReadsOfAnotherTypeOrAMissingNameLogAndGiveTheDefault) {
    Blackboard& bb = Make();
    bb.SetValue("label", "hello");
    EXPECT_EQ(bb.GetValue<std::string>("label"), "hello");
    // A failed read gives the default of the type asked for, not of the type stored, so asking a
    // string variable for an int gives 0.
    EXPECT_EQ(bb.GetValue<int>("label"), 0);
    EXPECT_TRUE(testLog.Contains("\"label\" is of type string, not int", LogLevel::Error));
    EXPECT_EQ(bb.GetValue<Vector3>("nowhere"), Vector3(0));
    EXPECT_TRUE(testLog.Contains("\"nowhere\"", LogLevel::Error));
    // A declared variable that was not written reads as its default, here the same zero vector
    // that the missing name gave.
    EXPECT_EQ(bb.GetValue<Vector3>("point"), Vector3(0));
}

TEST_F(BlackboardTest, ObjectVariablesTellWhetherTheyHoldSomething) {
    // Three ways of holding an object are covered: a shared pointer, an engine handle and a raw
    // pointer. Each has its own notion of being empty, and HasValue has to recognise all of them.
    RegisterVariableType<Handle<Transform>>("TestTransform");
    RegisterVariableType<Target*>("TestRawTarget");
    Blackboard& bb = Make();
    bb.Declare("anchor", "TestTransform");
    bb.Declare("raw", "TestRawTarget");
    for (const char* name : {"target", "anchor", "raw"}) EXPECT_FALSE(bb.GetVariable(name)->HasValue()) << name;
    EXPECT_TRUE(bb.GetVariable("speed")->HasValue()); // value types always hold a value

    auto target = std::make_shared<Target>(Target{7});
    Target raw;
    auto* anchor = GameObject::Create("Anchor");
    bb.SetValue("target", target);
    // The handle refers to the transform, a component of the anchor object, so destroying the
    // object also ends what the handle points to.
    bb.SetValue("anchor", Handle<Transform>(&anchor->GetTransform()));
    bb.SetValue("raw", &raw);
    for (const char* name : {"target", "anchor", "raw"}) EXPECT_TRUE(bb.GetVariable(name)->HasValue()) << name;
    EXPECT_EQ(bb.GetValue<std::shared_ptr<Target>>("target")->Id, 7);
    EXPECT_EQ(bb.GetValue<Target*>("raw"), &raw);

    // A handle to a destroyed object holds nothing; Clear empties any variable.
    SceneManager::DestroyImmediate(anchor);
    // Nothing was written to the variable in between, so HasValue has to look at the handle when
    // asked instead of remembering that a value was stored.
    EXPECT_FALSE(bb.GetVariable("anchor")->HasValue());
    bb.GetVariable("target")->Clear();
    EXPECT_FALSE(bb.GetVariable("target")->HasValue());
    // The variable held a second reference to the target. A count of 1 shows that Clear released
    // it and left just the local one.
    EXPECT_EQ(target.use_count(), 1);
}

TEST_F(BlackboardTest, ConflictingDeclarationsAndRegistrationsKeepTheFirst) {
    Blackboard& bb = Make();
    // Declaring an existing name again returns the variable already there, with its type
    // unchanged, rather than a new one or a failure.
    Variable& again = bb.Declare("speed", "bool");
    EXPECT_EQ(&again, bb.GetVariable("speed"));
    EXPECT_EQ(again.TypeName(), "float");
    EXPECT_TRUE(testLog.Contains("\"speed\" is already declared as float", LogLevel::Error));

    // Declare returns a reference, so an unknown type still yields a variable, one that refuses
    // writes and holds no value.
    Variable& unknown = bb.Declare("odd", "NoSuchType");
    EXPECT_TRUE(testLog.Contains("unknown type \"NoSuchType\"", LogLevel::Error));
    EXPECT_FALSE(unknown.Set(1.0f));
    EXPECT_FALSE(unknown.HasValue());

    // The name is taken by another C++ type, so this registration is refused and variables
    // declared under the name keep the first type.
    RegisterVariableType<std::shared_ptr<int>>("TestTarget");
    EXPECT_TRUE(testLog.Contains("\"TestTarget\" is already registered", LogLevel::Error));
    EXPECT_TRUE(bb.GetVariable("target")->Is<std::shared_ptr<Target>>());
}

// Runs the blackboard through content files: a tree asset declares the variables, a template
// refers to the tree, and instances of the template carry the values.
class BlackboardContentTest : public ContentFixtures::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Bt::RegisterTypes();
        RegisterVariableType<std::shared_ptr<Target>>("TestTarget");
        // The list is static and outlives a test, so it is emptied before the probe component can
        // add to it.
        ProbeReads().clear();
        TypeRegistry::RegisterComponent<ReadOnAwake>("BtTestReadOnAwake");
    }
    /// Records at Awake what the blackboard beside it holds.
    class ReadOnAwake : public Component {
    public:
        void Awake() override {
            auto* bb = GetComponent<Blackboard>();
            // -1 marks a missing blackboard or variable. It differs from the declared 3.5, so a
            // blackboard filled too late shows up as a wrong number instead of a crash.
            ProbeReads().push_back(bb && bb->GetVariable("speed") ? bb->GetValue<float>("speed") : -1);
        }
    };
    // Static, because the probe component is created by the engine and has no fixture object
    // through which to report.
    static std::vector<float>& ProbeReads() {
        static std::vector<float> reads;
        return reads;
    }
};

TEST_F(BlackboardContentTest, InstancesHoldTheTreesVariablesWithTheirInitialValuesBeforeAwake) {
    // The variable "count" has no value and must start at 0, while "AiTarget" gives null, the one
    // value an object type accepts from content.
    content.Write("ai/trees/Walker", R"json({"type": "BehaviourTree", "fields": {
        "variables": [
            {"name": "speed", "type": "float", "value": 3.5},
            {"name": "binded", "type": "bool", "value": true},
            {"name": "home", "type": "Vector3", "value": [1, 2, 3]},
            {"name": "count", "type": "int"},
            {"name": "AiTarget", "type": "TestTarget", "value": null}]}})json");
    content.Write("templates/Walker", R"json({"name": "Walker", "components": [
        {"type": "Blackboard", "fields": {"tree": "ai/trees/Walker"}},
        {"type": "BtTestReadOnAwake"}]})json");
    GameObject* prefab = Content::ContentLoader::LoadTemplate("templates/Walker");
    ASSERT_NE(prefab, nullptr) << ::testing::PrintToString(Content::ContentLoader::LastErrors());

    GameObject* a = SceneManager::Instantiate(*prefab);
    GameObject* b = SceneManager::Instantiate(*prefab);
    // Exactly two reads are expected, one per instance: loading the template must not run Awake on
    // the template itself.
    EXPECT_EQ(ProbeReads(), (std::vector<float>{3.5f, 3.5f}));

    auto& bbA = *a->GetComponent<Blackboard>();
    auto& bbB = *b->GetComponent<Blackboard>();
    EXPECT_EQ(bbA.GetValue<bool>("binded"), true);
    EXPECT_EQ(bbA.GetValue<Vector3>("home"), Vector3(1, 2, 3));
    EXPECT_EQ(bbA.GetValue<int>("count"), 0);
    EXPECT_FALSE(bbA.GetVariable("AiTarget")->HasValue());
    EXPECT_EQ(bbA.GetVariable("AiTarget")->TypeName(), "TestTarget");

    // Each instance has variables of its own.
    bbA.SetValue("speed", 9.0f);
    EXPECT_EQ(bbB.GetValue<float>("speed"), 3.5f);
    // The template's own blackboard must stay at 3.5 as well, or instances made later would start
    // from the changed value.
    EXPECT_EQ(prefab->GetComponent<Blackboard>()->GetValue<float>("speed"), 3.5f);
}

TEST_F(BlackboardContentTest, BrokenDeclarationsNameTheFileAndFieldAndLeaveTheTreeInvalid) {
    struct Case {
        const char* declarations;
        const char* message;
    };
    // Each message starts at the end of the path to the faulty field, such as variables[0].type,
    // followed by the reason. Values are not bent to fit: 1.5 is no int and two numbers are no
    // Vector3.
    const Case cases[] = {
        {R"([{"name": "a", "type": "Number"}])", "variables[0].type\": unknown variable type \"Number\""},
        {R"([{"name": "a", "type": "float", "value": "fast"}])", "variables[0].value\": expected a float value"},
        {R"([{"name": "a", "type": "int", "value": 1.5}])", "variables[0].value\": expected a int value"},
        {R"([{"name": "a", "type": "Vector3", "value": [1, 2]}])", "variables[0].value\": expected a Vector3 value"},
        {R"([{"name": "a", "type": "TestTarget", "value": 3}])", "variables[0].value\": a TestTarget takes null only"},
        {R"([{"name": "a", "type": "bool"}, {"name": "a", "type": "bool"}])",
         "variables[1].name\": variable \"a\" is declared twice"},
        {R"([{"name": "a", "type": "bool", "initial": true}])", "variables[0]\": unknown key \"initial\""},
        {R"([{"type": "bool"}])", "variables[0]\": expected {\"name\""},
        {R"({"a": "bool"})", "variables\": expected a list"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declarations);
        // A path of its own for each case keeps a tree cached for an earlier case from being
        // returned for this one.
        const std::string path = "ai/trees/Broken" + std::to_string(n++);
        content.Write(path,
                      std::string(R"({"type": "BehaviourTree", "fields": {"variables": )") + c.declarations + "}}");
        testLog.Clear();
        auto asset = Content::ContentLoader::LoadAsset<TreeAsset>(path);
        // A broken tree still gives an asset, so callers have to ask Valid() instead of testing
        // for null.
        ASSERT_NE(asset, nullptr);
        EXPECT_FALSE(asset->Valid());
        const auto& errors = Content::ContentLoader::LastErrors();
        ASSERT_FALSE(errors.empty());
        // The first error alone must name both the file and the field.
        EXPECT_NE(errors.front().find(content.File(path)), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
    }
}

} // namespace
