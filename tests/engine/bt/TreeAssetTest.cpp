// Load-time checks of tree assets: each broken asset names its file and the node path and field at fault,
// loads as invalid, and its tree does not start.
#include "BtFixtures.h"

#include "engine/content/Validator.h"

using namespace BtFixtures;

namespace {

// Loads each row's root node against the same two variables, a bool "flag" and a float "speed",
// and compares the first reported error with the row. The field is a path from the root with
// zero-based child indexes, so "root.children[1].task" is the task key of the second child. A row
// therefore needs its one fault to be the first the loader reports; the bare SetBool nodes around
// it load without an error of their own.
TEST_F(BtTest, BrokenTreesNameTheFileAndTheNodePath) {
    struct Case {
        const char* root;
        const char* field;
        const char* message;
    };
    // The misspelled keys "varible" and "paramz" are the inputs under test: spelled correctly,
    // those rows would be valid trees and fail the check below. The two "invert" rows belong
    // together: an action refuses the key outright, while a condition knows it but takes only a
    // bool, so 1 is an error at "root.invert".
    const Case cases[] = {
        {R"({"task": "Nope"})", "root.task", "unknown task \"Nope\""},
        {R"({"task": "Sequence", "children": [{"task": "SetBool"}, {"task": "Nope"}]})", "root.children[1].task",
         "unknown task \"Nope\""},
        {R"({"task": "SetBool", "params": {"varible": {"bb": "flag"}}})", "root.params.varible",
         "unknown parameter \"varible\" of SetBool"},
        {R"({"task": "SetBool", "params": {"variable": {"bb": "ghost"}}})", "root.params.variable",
         "no variable \"ghost\" is declared"},
        {R"({"task": "SetBool", "params": {"variable": {"bb": "speed"}}})", "root.params.variable",
         "variable \"speed\" is of type float, the parameter takes bool"},
        {R"({"task": "SetBool", "params": {"variable": {"bb": 3}}})", "root.params.variable",
         "expected {\"bb\": \"VariableName\"}"},
        {R"({"task": "CheckBool", "params": {"value": "yes"}})", "root.params.value", "expected true or false"},
        {R"({"task": "Wait", "params": {"seconds": [1]}})", "root.params.seconds", "expected a number"},
        {R"({"task": "Parallel", "params": {"policy": "Whatever"}, "children": [{"task": "SetBool"}]})",
         "root.params.policy", "unknown value \"Whatever\""},
        {R"({"task": "Inverter", "children": [{"task": "SetBool"}, {"task": "SetBool"}]})", "root.children",
         "Inverter takes 1 child, not 2"},
        {R"({"task": "Selector"})", "root.children", "Selector takes at least 1 child, not 0"},
        {R"({"task": "SetBool", "children": [{"task": "SetBool"}]})", "root.children",
         "SetBool takes no children, not 1"},
        {R"({"task": "SetBool", "paramz": {}})", "root", "unknown key \"paramz\" of a SetBool node"},
        {R"({"task": "SetBool", "invert": true})", "root", "unknown key \"invert\" of a SetBool node"},
        {R"({"task": "CheckBool", "invert": 1})", "root.invert", "expected true or false"},
        {R"(["SetBool"])", "root", "expected a node"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        auto asset = Tree(c.root, R"([{"name": "flag", "type": "bool"}, {"name": "speed", "type": "float"}])");
        // A file that parses but holds a broken tree still gives an asset, one that answers false
        // to Valid(). A null here ends the whole test, so the rows after it would not run.
        ASSERT_NE(asset, nullptr);
        EXPECT_FALSE(asset->Valid());
        const auto& errors = Content::ContentLoader::LastErrors();
        ASSERT_FALSE(errors.empty());
        // For the second row this builds: field "root.children[1].task": unknown task "Nope". The
        // path and the message must stand together in one error, not in two.
        const std::string want = std::string("field \"") + c.field + "\": " + c.message;
        EXPECT_NE(errors.front().find(content.File(asset->Name())), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(want), std::string::npos) << errors.front();
    }
}

TEST_F(BtTest, NodesNestingTooDeeplyAreRefused) {
    // Counts nodes from the root down to the leaf, leaf included: nested(1) is the bare SetBool,
    // nested(3) is two Inverters around it. Inverter takes exactly one child, so the chain breaks
    // no rule other than depth.
    auto nested = [](int levels) {
        std::string json = R"({"task": "SetBool"})";
        for (int i = 1; i < levels; ++i) json = R"({"task": "Inverter", "children": [)" + json + "]}";
        return json;
    };
    // Tests both sides of the limit: exactly MAX_TREE_DEPTH nodes must load and one more must not,
    // so a limit that shifts by one in either direction fails here.
    auto deepest = Tree(nested(MAX_TREE_DEPTH));
    ASSERT_NE(deepest, nullptr);
    EXPECT_TRUE(deepest->Valid()) << ::testing::PrintToString(Content::ContentLoader::LastErrors());
    auto tooDeep = Tree(nested(MAX_TREE_DEPTH + 1));
    ASSERT_NE(tooDeep, nullptr);
    EXPECT_FALSE(tooDeep->Valid());
    ASSERT_FALSE(Content::ContentLoader::LastErrors().empty());
    EXPECT_NE(Content::ContentLoader::LastErrors().front().find("nodes nest deeper than"), std::string::npos);
}

TEST_F(BtTest, ATreeWithoutARootOrWithBrokenJsonDoesNotLoadAsSound) {
    // Valid JSON without a root still yields an asset object. The runner check at the end of the
    // test reuses it.
    content.Write("ai/trees/NoRoot", R"({"type": "BehaviourTree", "fields": {"variables": []}})");
    auto noRoot = Content::ContentLoader::LoadAsset<TreeAsset>("ai/trees/NoRoot");
    ASSERT_NE(noRoot, nullptr);
    EXPECT_FALSE(noRoot->Valid());
    ASSERT_FALSE(Content::ContentLoader::LastErrors().empty());
    EXPECT_NE(Content::ContentLoader::LastErrors().front().find("field \"root\": a tree needs a root node"),
              std::string::npos);

    // The comma after "SetBool" makes this a syntax error, so there is no asset to mark invalid
    // and the load returns null. The error list must still name the file.
    content.Write("ai/trees/Syntax", R"({"type": "BehaviourTree", "fields": {"root": {"task": "SetBool",}}})");
    EXPECT_EQ(Content::ContentLoader::LoadAsset<TreeAsset>("ai/trees/Syntax"), nullptr);
    ASSERT_FALSE(Content::ContentLoader::LastErrors().empty());
    EXPECT_NE(Content::ContentLoader::LastErrors().front().find(content.File("ai/trees/Syntax")), std::string::npos);

    // An invalid tree is refused by its runner; the errors name the asset.
    GameObject* owner = GameObject::Create("Agent");
    // Drops what the two loads above may have logged, so the message found below can only come
    // from Create.
    testLog.Clear();
    EXPECT_EQ(BehaviourTree::Create(*noRoot, *owner, nullptr), nullptr);
    EXPECT_TRUE(testLog.Contains("ai/trees/NoRoot failed validation", LogLevel::Error));
}

TEST_F(BtTest, ASoundTreeReportsNothing) {
    // Combines the forms the broken rows misuse: a dynamic composite, an inverted condition, and
    // parameters given both as a binding and as a literal.
    auto asset = Tree(R"({"task": "Selector", "params": {"dynamic": true}, "children": [
                          {"task": "Sequence", "children": [
                              {"task": "CheckBool", "invert": true, "params": {"variable": {"bb": "flag"}}},
                              {"task": "Wait", "params": {"seconds": {"bb": "speed"}}}]},
                          {"task": "SetFloat", "params": {"variable": {"bb": "speed"}, "value": 2}}]})",
                      R"([{"name": "flag", "type": "bool"}, {"name": "speed", "type": "float"}])");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->Valid());
    // Comparing with an empty vector, rather than calling empty(), makes a failure print the
    // unexpected errors.
    EXPECT_EQ(Content::ContentLoader::LastErrors(), std::vector<std::string>{});
}

} // namespace

namespace {

// Runs the validator over a whole content directory instead of loading one asset. The faulty tree
// sits in a subfolder, so the test also fails if the search stops at the top level.
TEST_F(BtTest, TheContentValidatorChecksEveryTreeAsset) {
    content.WriteStartRequirements();
    content.Write("ai/trees/Good", R"({"type": "BehaviourTree", "fields": {
        "variables": [{"name": "flag", "type": "bool"}],
        "root": {"task": "SetBool", "params": {"variable": {"bb": "flag"}}}}})");
    // The same SetBool binding as in Good, but "flag" is declared as a float here, which makes it
    // a type mismatch.
    content.Write("ai/trees/deep/Bad", R"({"type": "BehaviourTree", "fields": {
        "variables": [{"name": "flag", "type": "float"}],
        "root": {"task": "Sequence", "children": [{"task": "SetBool", "params": {"variable": {"bb": "flag"}}}]}}})");
    const auto errors = Content::ValidateTree(content.Dir());
    // Exactly one error means that Good and the start requirements must add none. It is an
    // assertion because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(content.File("ai/trees/deep/Bad")), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("field \"root.children[0].params.variable\": variable \"flag\" is of type float"),
              std::string::npos)
        << errors[0];
}

} // namespace
