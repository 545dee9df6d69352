// Trees built from JSON with recording tasks, driven tick by tick: what each hook sees and in what order.
#include "BtFixtures.h"

#include <fmt/format.h>

#include <sstream>

using namespace BtFixtures;

namespace {

// The leading "=" sets a tick's result apart from hook entries such as "exec:a" in the shared call
// list. The final return is reached only by a value outside the three cases.
const char* StatusText(Status s) {
    switch (s) {
    case Status::Running: return "=Running";
    case Status::Success: return "=Success";
    case Status::Failure: return "=Failure";
    }
    return "?";
}

/// One row: a tree, a script of steps, and every call the steps make, tick results included as "=Status".
/// Steps: "tick [seconds]" (default 0.1), "set <bool variable> true|false", "stop", "pause",
/// "end <action tag> true|false" (EndAction from outside a tick), "show <variable>" (records its value).
struct TreeCase {
    std::string name;
    std::string root;
    // A JSON array of declarations, "[]" for none. Each variable that the root or the script
    // refers to has to be declared here.
    std::string variables;
    std::vector<std::string> script;
    std::vector<std::string> calls;
};

// Builds the JSON of one recording action; the doubled braces are fmt's escape for literal ones.
// Rec("a", 2) gives tag "a", endAfter 2 and success true, while the defaults give an action that
// runs until something stops it. The tag goes in unescaped, so it must not contain quotes.
std::string Rec(const std::string& tag, int endAfter = -1, bool success = true) {
    return fmt::format(R"({{"task": "RecAction", "params": {{"tag": "{}", "endAfter": {}, "success": {}}}}})", tag,
                       endAfter, success ? "true" : "false");
}
// The children are raw JSON that the caller has already joined with commas, since the text is
// pasted between the brackets as it is. An empty string gives an empty child list.
std::string Node(const std::string& task, const std::string& children, const std::string& params = "{}") {
    return fmt::format(R"({{"task": "{}", "params": {}, "children": [{}]}})", task, params, children);
}
// Bound to the variable "see", so a row that uses it must declare that variable, through SEE_VAR
// or its own list, or the asset is invalid.
const std::string SEE = R"({"task": "RecCondition", "params": {"tag": "see", "value": {"bb": "see"}}})";
const char* SEE_VAR = R"([{"name": "see", "type": "bool", "value": false}])";

// Plays one table row from JSON to the finished call list. The tests below differ only in their
// rows.
class TreeTable : public BtTest {
protected:
    // An ASSERT in here returns from Run alone, so the calling loop goes on with the next row; the
    // trace tells which row failed.
    void Run(const TreeCase& c) {
        SCOPED_TRACE(c.name);
        // The list is shared by all rows, and destroying the previous row's owner and tree may
        // have added calls to it.
        Calls().clear();
        auto asset = Tree(c.root, c.variables);
        ASSERT_TRUE(asset && asset->Valid()) << ::testing::PrintToString(Content::ContentLoader::LastErrors());
        // The blackboard has to declare the asset's variables with their initial values before the
        // tree is created on it.
        GameObject& owner = Agent(*asset);
        auto tree = BehaviourTree::Create(*asset, owner, owner.GetComponent<Blackboard>());
        ASSERT_TRUE(tree);
        auto& bb = *owner.GetComponent<Blackboard>();
        for (const auto& step : c.script) {
            std::istringstream in(step);
            // Words missing from a step stay empty: "tick" leaves a empty and advances by 0.1,
            // while "tick 0.6" advances by 0.6.
            std::string verb, a, b;
            in >> verb >> a >> b;
            // Tick runs before its result is appended, so "=Running" closes the entries of its own
            // tick. In "set" and "end", a word other than "true" counts as false, and "end" throws
            // when no live action carries the tag.
            if (verb == "tick") Calls().push_back(StatusText(tree->Tick(a.empty() ? 0.1f : std::stof(a))));
            else if (verb == "set") bb.SetValue(a, b == "true");
            else if (verb == "stop") tree->Stop();
            else if (verb == "pause") tree->Pause();
            else if (verb == "end") Action(a).EndAction(b == "true");
            else if (verb == "show") {
                // Tells only bool from the rest and reads the rest as float, so a script may show
                // just declared bool and float variables. A speed of 2.5 is recorded as
                // "speed=2.5".
                const Variable* v = bb.GetVariable(a);
                Calls().push_back(
                    a + "=" +
                    (v->Is<bool>() ? (v->Get<bool>() ? "true" : "false") : fmt::format("{}", v->Get<float>())));
            } else FAIL() << "unknown step " << step;
        }
        // Compares the whole list, so a missing, extra or reordered call fails the row. It comes
        // before the owner is destroyed, which keeps teardown calls out of the comparison.
        EXPECT_EQ(Calls(), c.calls);
        SceneManager::DestroyImmediate(&owner);
    }
};

// Covers how an action can end: from its own hooks, from outside between two ticks, or by a stop
// of the tree. A normal end records "normal", a stop from above "interrupted".
TEST_F(TreeTable, ActionsEndAndStopInOrder) {
    const std::string seqAB = Node("Sequence", Rec("a", 0) + "," + Rec("b"));
    // An action gets its first update in the tick that executes it. With Rec("a", 2), tick one is
    // exec and update one, and tick two is update two, the stop and Success. In the stop row, c
    // was never reached and so records nothing, and the second "stop" adds no calls because
    // nothing runs any more.
    const TreeCase cases[] = {
        {"EndAction inside OnExecute finishes in the same tick, without an update",
         seqAB,
         "[]",
         {"tick"},
         {"exec:a", "stop:a:normal", "exec:b", "update:b", "=Running"}},
        {"a failure inside OnExecute fails the sequence in that tick",
         Node("Sequence", Rec("a", 0, false) + "," + Rec("b")),
         "[]",
         {"tick"},
         {"exec:a", "stop:a:normal", "=Failure"}},
        {"EndAction inside OnUpdate",
         Rec("a", 2),
         "[]",
         {"tick", "tick"},
         {"exec:a", "update:a", "=Running", "update:a", "stop:a:normal", "=Success"}},
        {"EndAction between ticks ends the action at the next tick, without an update",
         Rec("a"),
         "[]",
         {"tick", "end a false", "tick"},
         {"exec:a", "update:a", "=Running", "stop:a:normal", "=Failure"}},
        {"EndAction after the tree stopped the action is ignored; the next tick starts it afresh",
         Rec("a"),
         "[]",
         {"tick", "stop", "end a true", "tick"},
         {"exec:a", "update:a", "=Running", "stop:a:interrupted", "exec:a", "update:a", "=Running"}},
        {"stopping a tree interrupts every running action, in tree order, once",
         Node("Sequence", Node("Parallel", Rec("a") + "," + Node("Inverter", Rec("b"))) + "," + Rec("c")),
         "[]",
         {"tick", "stop", "stop"},
         {"exec:a", "update:a", "exec:b", "update:b", "=Running", "stop:a:interrupted", "stop:b:interrupted"}},
        {"pause reaches the running actions only",
         Node("Sequence", Rec("a", 0) + "," + Rec("b")),
         "[]",
         {"tick", "pause"},
         {"exec:a", "stop:a:normal", "exec:b", "update:b", "=Running", "pause:b"}},
    };
    for (const auto& c : cases) Run(c);
}

// Checks when a Parallel ends and what happens to the children still running. The first two rows
// give no policy and so pin the default, which ends with the first child to finish.
TEST_F(TreeTable, ParallelPolicies) {
    // The child that decides the result records its own stop before the others are interrupted. In
    // the first row, a ends in tick two before b and c have had their turn, so these are stopped
    // without a second update. In the AllSuccess and AnySuccess rows of two ticks, a child that
    // finished in tick one is not started again in tick two.
    const TreeCase cases[] = {
        {"first finished ends with its status and interrupts the others",
         Node("Parallel", Rec("a", 2) + "," + Node("Sequence", Rec("b")) + "," + Rec("c")),
         "[]",
         {"tick", "tick"},
         {"exec:a", "update:a", "exec:b", "update:b", "exec:c", "update:c", "=Running", "update:a", "stop:a:normal",
          "stop:b:interrupted", "stop:c:interrupted", "=Success"}},
        {"first finished with a failure",
         Node("Parallel", Rec("a") + "," + Rec("b", 1, false)),
         "[]",
         {"tick"},
         {"exec:a", "update:a", "exec:b", "update:b", "stop:b:normal", "stop:a:interrupted", "=Failure"}},
        {"all success waits for every child",
         Node("Parallel", Rec("a", 1) + "," + Rec("b", 2), R"({"policy": "AllSuccess"})"),
         "[]",
         {"tick", "tick"},
         {"exec:a", "update:a", "stop:a:normal", "exec:b", "update:b", "=Running", "update:b", "stop:b:normal",
          "=Success"}},
        {"all success fails at the first failure",
         Node("Parallel", Rec("a") + "," + Rec("b", 1, false), R"({"policy": "AllSuccess"})"),
         "[]",
         {"tick"},
         {"exec:a", "update:a", "exec:b", "update:b", "stop:b:normal", "stop:a:interrupted", "=Failure"}},
        {"any success succeeds at the first success",
         Node("Parallel", Rec("a", 1, false) + "," + Rec("b") + "," + Rec("c", 2), R"({"policy": "AnySuccess"})"),
         "[]",
         {"tick", "tick"},
         {"exec:a", "update:a", "stop:a:normal", "exec:b", "update:b", "exec:c", "update:c", "=Running", "update:b",
          "update:c", "stop:c:normal", "stop:b:interrupted", "=Success"}},
        {"any success fails when every child failed",
         Node("Parallel", Rec("a", 1, false) + "," + Rec("b", 0, false), R"({"policy": "AnySuccess"})"),
         "[]",
         {"tick"},
         {"exec:a", "update:a", "stop:a:normal", "exec:b", "stop:b:normal", "=Failure"}},
    };
    for (const auto& c : cases) Run(c);
}

TEST_F(TreeTable, DynamicCompositesRecheckEarlierChildren) {
    // Both levels are dynamic for different reasons. The selector has to retry the "see" branch
    // while wander runs, and the sequence has to check "see" again while chase runs.
    const std::string chaseOrWander =
        Node("Selector", Node("Sequence", SEE + "," + Rec("chase"), R"({"dynamic": true})") + "," + Rec("wander"),
             R"({"dynamic": true})");
    // In the first row "see" starts false, so tick one falls through to wander. Once it is true,
    // tick two must stop wander before chase executes, and the last tick does the reverse, so the
    // two actions never overlap. In the plain selector row the second tick has no "check:see" at
    // all, though the variable has become true.
    const TreeCase cases[] = {
        {"a dynamic selector interrupts the running lower branch before the higher one starts",
         chaseOrWander,
         SEE_VAR,
         {"tick", "set see true", "tick", "tick", "set see false", "tick"},
         {"check:see", "exec:wander", "update:wander", "=Running",                             // sees nothing
          "check:see", "stop:wander:interrupted", "exec:chase", "update:chase", "=Running",    // sees
          "check:see", "update:chase", "=Running",                                             // keeps chasing
          "check:see", "stop:chase:interrupted", "exec:wander", "update:wander", "=Running"}}, // lost it
        {"a higher branch that checks and fails leaves the lower branch running",
         chaseOrWander,
         SEE_VAR,
         {"tick", "tick"},
         {"check:see", "exec:wander", "update:wander", "=Running", "check:see", "update:wander", "=Running"}},
        {"a plain selector does not look back",
         Node("Selector", Node("Sequence", SEE + "," + Rec("chase")) + "," + Rec("wander")),
         SEE_VAR,
         {"tick", "set see true", "tick"},
         {"check:see", "exec:wander", "update:wander", "=Running", "update:wander", "=Running"}},
        {"a dynamic sequence fails as soon as an earlier condition does",
         Node("Sequence", SEE + "," + Rec("act"), R"({"dynamic": true})"),
         R"([{"name": "see", "type": "bool", "value": true}])",
         {"tick", "tick", "set see false", "tick"},
         {"check:see", "exec:act", "update:act", "=Running", "check:see", "update:act", "=Running", "check:see",
          "stop:act:interrupted", "=Failure"}},
    };
    for (const auto& c : cases) Run(c);
}

// Covers the nodes that change a child's result and the standard leaves. Most leaves record no
// hooks, so their rows rely on the tick status and on "show".
TEST_F(TreeTable, DecoratorsAndStandardLeaves) {
    // A Repeater returns Running after a child ends and starts it again at the next tick, so even
    // a child that ends inside OnExecute runs once per tick. The wait of 1 second starts with a
    // tick of 0, reaches 0.6 and then 0.9, both still Running, and succeeds at 1.1. SetBool
    // without a value writes true, which "see=true" confirms. In the last row the difference of
    // 0.04 lies within the threshold of 0.05.
    const TreeCase cases[] = {
        {"inverter", Node("Inverter", Rec("a", 0)), "[]", {"tick"}, {"exec:a", "stop:a:normal", "=Failure"}},
        {"an inverted condition",
         R"({"task": "RecCondition", "invert": true, "params": {"tag": "c"}})",
         "[]",
         {"tick"},
         {"check:c", "=Failure"}},
        {"force success",
         Node("ForceSuccess", Rec("a", 0, false)),
         "[]",
         {"tick"},
         {"exec:a", "stop:a:normal", "=Success"}},
        {"repeat until failure restarts the child at the next tick",
         Node("Repeater", R"({"task": "RecCondition", "params": {"tag": "c", "value": {"bb": "see"}}})",
              R"({"repeat": "UntilFailure"})"),
         R"([{"name": "see", "type": "bool", "value": true}])",
         {"tick", "tick", "set see false", "tick"},
         {"check:c", "=Running", "check:c", "=Running", "check:c", "=Failure"}},
        {"repeat forever never ends",
         Node("Repeater", Rec("a", 0, false)),
         "[]",
         {"tick", "tick"},
         {"exec:a", "stop:a:normal", "=Running", "exec:a", "stop:a:normal", "=Running"}},
        {"wait counts game seconds from its start",
         R"({"task": "Wait", "params": {"seconds": {"bb": "delay"}}})",
         R"([{"name": "delay", "type": "float", "value": 1}])",
         {"tick 0", "tick 0.6", "tick 0.3", "tick 0.2"},
         {"=Running", "=Running", "=Running", "=Success"}},
        {"set and compare through the blackboard",
         Node("Sequence", R"({"task": "SetFloat", "params": {"variable": {"bb": "speed"}, "value": 2.5}},
                             {"task": "CompareFloat", "params": {"valueA": {"bb": "speed"}, "checkType": "GreaterThan", "valueB": 2}},
                             {"task": "SetInt", "params": {"variable": {"bb": "count"}, "value": 3}},
                             {"task": "CheckInt", "params": {"valueA": {"bb": "count"}, "checkType": "EqualTo", "valueB": 3}},
                             {"task": "SetBool", "params": {"variable": {"bb": "see"}}},
                             {"task": "CheckBool", "params": {"variable": {"bb": "see"}}})"),
         R"([{"name": "speed", "type": "float"}, {"name": "count", "type": "int"}, {"name": "see", "type": "bool"}])",
         {"tick", "show speed", "show see"},
         {"=Success", "speed=2.5", "see=true"}},
        {"a float compared equal within its threshold",
         R"({"task": "CompareFloat", "params": {"valueA": 1.0, "valueB": 1.04, "differenceThreshold": 0.05}})",
         "[]",
         {"tick"},
         {"=Success"}},
    };
    for (const auto& c : cases) Run(c);
}

// Looks at parameters directly, without a tick: first those bound or filled in by a loaded tree,
// then free-standing ones.
TEST_F(BtTest, ParametersReadLiteralsOrWriteThroughTheirBinding) {
    RegisterVariableType<std::shared_ptr<int>>("BtTestRef");
    auto asset = Tree(R"({"task": "SetFloat", "params": {"variable": {"bb": "speed"}, "value": 4}})",
                      R"([{"name": "speed", "type": "float", "value": 1}])");
    ASSERT_TRUE(asset && asset->Valid());
    GameObject& owner = Agent(*asset);
    auto tree = BehaviourTree::Create(*asset, owner, owner.GetComponent<Blackboard>());
    // The cast is unchecked and holds only while the root task in the JSON above is SetFloat.
    auto& set = static_cast<SetFloat&>(tree->Root());
    // A bound parameter prints the name of its variable, a literal one prints its value.
    EXPECT_EQ(set.variable.text(), "speed");
    EXPECT_EQ(set.value.text(), "4");
    // Still the declared initial value: the tree has not ticked, so SetFloat has not written its
    // 4.
    EXPECT_EQ(set.variable.value(), 1.0f);
    // Writing through a bound parameter changes the blackboard variable itself, which the next
    // line reads back from the owner.
    set.variable.setValue(6);
    EXPECT_EQ(owner.GetComponent<Blackboard>()->GetValue<float>("speed"), 6.0f);

    // Without a binding the parameter holds its own value. A null pointer counts as none and
    // prints "None" until a value is set.
    BBParameter<std::shared_ptr<int>> ref;
    EXPECT_TRUE(ref.isNone());
    EXPECT_EQ(ref.text(), "None");
    ref.setValue(std::make_shared<int>(1));
    EXPECT_FALSE(ref.isNone());
    // A bool has no empty state, so a default false is a value and not none.
    BBParameter<bool> flag;
    EXPECT_FALSE(flag.isNone());
    EXPECT_EQ(flag.text(), "false");
    EXPECT_EQ(BBParameter<Vector3>(Vector3(1, 2, 3)).text(), "(1, 2, 3)");
}

} // namespace
