// The runner component on instantiated templates, driven by whole frames: when its tree starts, how it
// ticks, restarts, stops, pauses and runs at time scale 0, and what keeps a tree from starting.
#include "BtFixtures.h"

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"

using namespace BtFixtures;

namespace {

// Each test writes a tree as JSON, spawns one object that runs it and steps whole frames. The
// recording tasks append entries such as "exec:a" or "stop:a:normal" to Calls(), and comparing the
// full list checks both the order of the calls and that there are no extra ones.
class RunnerTest : public BtTest {
protected:
    /// A template "templates/Ai" with a blackboard and a runner of the tree `root`, and one instance of it.
    BehaviourTreeOwner& Spawn(const std::string& root, const std::string& variables = "[]",
                              const std::string& extraComponents = "") {
        // The paths are the same on every call, so a test that spawns a second, different tree has
        // to clear the content cache first or it may get the earlier one.
        content.Write("ai/trees/Ai", R"({"type": "BehaviourTree", "fields": {"variables": )" + variables +
                                         R"(, "root": )" + root + "}}");
        // The extra components are pasted in front of the Blackboard entry, so a non-empty text
        // must end with a comma to keep the JSON valid.
        content.Write("templates/Ai", R"({"name": "Ai", "components": [)" + extraComponents + R"(
            {"type": "Blackboard", "fields": {"tree": "ai/trees/Ai"}},
            {"type": "BehaviourTreeOwner", "fields": {"tree": "ai/trees/Ai"}}]})");
        GameObject* prefab = Content::ContentLoader::LoadTemplate("templates/Ai");
        // Spawn returns a reference, and the fatal ASSERT macros work only in functions returning
        // void, so a failed load is reported with EXPECT.
        EXPECT_NE(prefab, nullptr) << ::testing::PrintToString(Content::ContentLoader::LastErrors());
        GameObject* ai = SceneManager::Instantiate(*prefab);
        return *ai->GetComponent<BehaviourTreeOwner>();
    }
    static void Frame(float seconds = 0.05f) { FrameLoop::RunFrame(seconds); }
};

TEST_F(RunnerTest, StartsAtTheFirstFrameTicksOncePerFrameAndRestartsAFinishedRoot) {
    BehaviourTreeOwner& runner = Spawn(R"({"task": "RecAction", "params": {"tag": "a", "endAfter": 2}})");
    // Instantiating alone starts nothing; the tree waits for the first frame.
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(runner.IsRunning());
    Frame();
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exec:a", "update:a"}));
    Frame();
    Frame();
    // With endAfter 2 the task ends at its second update, in frame two. The root does not start
    // over in that same frame: frame three brings the new exec and update.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"exec:a", "update:a", "update:a", "stop:a:normal", "exec:a", "update:a"}));
    EXPECT_EQ(runner.GetBlackboard(), runner.GetGameObject().GetComponent<Blackboard>());
}

TEST_F(RunnerTest, StopPauseResumeAndRestart) {
    BehaviourTreeOwner& runner = Spawn(R"({"task": "RecAction", "params": {"tag": "a"}})");
    Frame();
    runner.Pause();
    Frame();
    EXPECT_FALSE(runner.IsRunning());
    // Resuming carries on with the running task, so the next frame brings an update without a new
    // exec.
    runner.Resume();
    Frame();
    runner.Stop();
    // The second Stop finds nothing running and adds no call; the frame after it does not start
    // the tree again either. Only Restart does, from a new exec.
    runner.Stop();
    Frame();
    EXPECT_FALSE(runner.IsRunning());
    runner.Restart();
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exec:a", "update:a", "pause:a", "update:a", "stop:a:interrupted",
                                                 "exec:a", "update:a"}));
}

TEST_F(RunnerTest, ATaskThatStopsItsTreeEndsTheTickThere) {
    BehaviourTreeOwner& runner = Spawn(R"({"task": "Selector", "children": [
        {"task": "StopperAction"}, {"task": "RecAction", "params": {"tag": "b"}}]})");
    Frame();
    // The selector must not move on to its second child after the tree was stopped from inside the
    // first, and a further frame must not restart it.
    Frame();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exec:stopper", "stop:stopper:interrupted"}));
}

TEST_F(RunnerTest, DisablingOrDestroyingTheRunnerInterruptsItsTasks) {
    BehaviourTreeOwner& runner = Spawn(R"({"task": "RecAction", "params": {"tag": "a"}})");
    Frame();
    runner.SetEnabled(false);
    Frame();
    // Enabling starts the tree afresh: the task was interrupted when the runner was disabled, so
    // exec comes again before update.
    runner.SetEnabled(true);
    Frame();
    // The extra frame after Destroy lets the removal take place before the calls are compared.
    SceneManager::Destroy(&runner.GetGameObject());
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exec:a", "update:a", "stop:a:interrupted", "exec:a", "update:a",
                                                 "stop:a:interrupted"}));
}

TEST_F(RunnerTest, AtTimeScaleZeroTicksRunWithZeroDelta) {
    BehaviourTreeOwner& runner = Spawn(
        R"({"task": "Parallel", "children": [
            {"task": "RecAction", "params": {"tag": "a"}},
            {"task": "Wait", "params": {"seconds": 0.08}}]})");
    // The time scale is global, so it is set back to 1 below, which also lets the last two frames
    // count time.
    Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i) Frame(0.05f);
    Time::SetTimeScale(1);
    Frame(0.05f);
    Frame(0.05f);
    const auto& elapsed = Action("a").elapsed;
    ASSERT_EQ(elapsed.size(), 7u); // every frame ticked
    for (int i = 0; i < 5; ++i) EXPECT_EQ(elapsed[i], 0.0f) << i;
    EXPECT_FLOAT_EQ(elapsed[5], 0.05f);
    // The wait of 0.08 s has 0.05 s after the sixth frame and 0.1 s after the seventh, so it ends
    // there.
    EXPECT_FLOAT_EQ(elapsed[6], 0.1f);
    // The wait counted game time only: it ends in the last frame, ending the parallel and its other child.
    EXPECT_EQ(Calls().back(), "stop:a:interrupted");
    EXPECT_TRUE(runner.IsRunning());
}

TEST_F(RunnerTest, AnInvalidTreeOrAMissingVariableKeepsTheTreeFromStarting) {
    {
        BehaviourTreeOwner& runner = Spawn(R"({"task": "RecAction", "params": {"tag": "a", "speed": 1}})");
        // Clearing the log after spawning makes sure the error comes from the attempt to start,
        // not from loading the template.
        testLog.Clear();
        Frame();
        EXPECT_FALSE(runner.IsRunning());
        EXPECT_TRUE(testLog.Contains("ai/trees/Ai failed validation", LogLevel::Error));
        // The first runner has to be gone before the second part, or its object would take part in
        // the frames below.
        SceneManager::DestroyImmediate(&runner.GetGameObject());
    }
    // The blackboard lacks the variable the tree binds: it declares the variables of another tree.
    Content::ContentLoader::ClearCache();
    content.Write("ai/trees/Other", R"({"type": "BehaviourTree", "fields": {"variables": [],
        "root": {"task": "Wait"}}})");
    content.Write("ai/trees/Binds", R"({"type": "BehaviourTree", "fields": {
        "variables": [{"name": "see", "type": "bool"}],
        "root": {"task": "RecCondition", "params": {"tag": "c", "value": {"bb": "see"}}}}})");
    // The blackboard and the runner name different trees on purpose, so both load but the binding
    // to "see" finds no variable.
    content.Write("templates/Mismatch", R"({"name": "Mismatch", "components": [
        {"type": "Blackboard", "fields": {"tree": "ai/trees/Other"}},
        {"type": "BehaviourTreeOwner", "fields": {"tree": "ai/trees/Binds"}}]})");
    GameObject* prefab = Content::ContentLoader::LoadTemplate("templates/Mismatch");
    ASSERT_NE(prefab, nullptr);
    auto* runner = SceneManager::Instantiate(*prefab)->GetComponent<BehaviourTreeOwner>();
    testLog.Clear();
    Frame();
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_TRUE(testLog.Contains("root.params.value: no variable \"see\" is declared", LogLevel::Error));
    // The list covers both parts: neither tree ran a single task.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RunnerTest, AMissingAgentFailsItsTaskWithAnError) {
    const std::string tree = R"({"task": "AgentAction"})";
    testLog.Clear();
    BehaviourTreeOwner& without = Spawn(tree);
    Frame();
    EXPECT_TRUE(testLog.Contains("task AgentAction has no agent RecAgent", LogLevel::Error));
    EXPECT_TRUE(Calls().empty()); // it failed without running
    SceneManager::DestroyImmediate(&without.GetGameObject());

    // The next Spawn writes the same template path with one more component, so the cached template
    // has to go.
    Content::ContentLoader::ClearCache();
    Spawn(tree, "[]", R"({"type": "BtTestRecAgent"},)");
    Frame();
    EXPECT_EQ(Calls(), std::vector<std::string>{"agent"});
}

} // namespace
