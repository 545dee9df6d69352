#pragma once
// Recording tasks and a fixture that builds trees from JSON for the behaviour-tree tests.
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/BtTypes.h"
#include "engine/bt/StandardNodes.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeAsset.h"
#include "engine/content/ContentFixtures.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BtFixtures {

using namespace Engine;
using namespace Engine::Bt;

/// Every hook call of the recording tasks, in order ("exec:a", "update:a", "stop:a:interrupted", ...).
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// An action that records its hooks. It ends with `success` after `endAfter` updates (0: inside
/// OnExecute; -1: never, it runs until stopped), and records its elapsed time at each update.
class RecAction : public ActionTask {
public:
    std::string tag;
    int endAfter = -1;
    bool success = true;
    std::vector<float> elapsed;

    static void Describe(TaskBuilder<RecAction>& t) {
        t.Param("tag", &RecAction::tag).Param("endAfter", &RecAction::endAfter).Param("success", &RecAction::success);
    }
    std::string info() const override { return "Rec " + tag; }

    static std::vector<RecAction*>& Live() {
        static std::vector<RecAction*> live;
        return live;
    }
    RecAction() { Live().push_back(this); }
    ~RecAction() override { std::erase(Live(), this); }

protected:
    void OnExecute() override {
        Calls().push_back("exec:" + tag);
        _updates = 0;
        if (endAfter == 0) EndAction(success);
    }
    void OnUpdate() override {
        Calls().push_back("update:" + tag);
        elapsed.push_back(elapsedTime());
        if (endAfter > 0 && ++_updates >= endAfter) EndAction(success);
    }
    void OnStop(bool interrupted) override {
        Calls().push_back("stop:" + tag + (interrupted ? ":interrupted" : ":normal"));
    }
    void OnPause() override { Calls().push_back("pause:" + tag); }

private:
    int _updates = 0;
};

/// A condition that records each check and answers its bool parameter.
class RecCondition : public ConditionTask {
public:
    std::string tag;
    BBParameter<bool> value{true};
    static void Describe(TaskBuilder<RecCondition>& t) {
        t.Param("tag", &RecCondition::tag).Param("value", &RecCondition::value);
    }

protected:
    bool OnCheck() override {
        Calls().push_back("check:" + tag);
        return value.value();
    }
};

/// An agent type no test object carries unless it asks for one.
class RecAgent : public Component {};

/// An action whose agent is a RecAgent; records whether it saw it.
class AgentAction : public ActionTask {
public:
    static void Describe(TaskBuilder<AgentAction>& t) { t.Agent<RecAgent>("RecAgent"); }

protected:
    void OnExecute() override {
        Calls().push_back(agent<RecAgent>() ? "agent" : "no agent");
        EndAction(true);
    }
};

/// An action that stops its own tree from inside OnExecute.
class StopperAction : public ActionTask {
protected:
    void OnExecute() override {
        Calls().push_back("exec:stopper");
        Runtime()->Owner->GetComponent<BehaviourTreeOwner>()->Stop();
    }
    void OnStop(bool interrupted) override {
        Calls().push_back(interrupted ? "stop:stopper:interrupted" : "stop:stopper:normal");
    }
};

/// Registers the runtime and the recording tasks, and points the loader at a fresh content directory.
class BtTest : public ContentFixtures::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Bt::RegisterTypes();
        TaskRegistry::Register<RecAction>("RecAction");
        TaskRegistry::Register<RecCondition>("RecCondition");
        TaskRegistry::Register<AgentAction>("AgentAction");
        TaskRegistry::Register<StopperAction>("StopperAction");
        TypeRegistry::RegisterComponent<RecAgent>("BtTestRecAgent");
        Calls().clear();
    }

    /// Writes a tree asset of these variables and root node, and loads it.
    std::shared_ptr<TreeAsset> Tree(const std::string& root, const std::string& variables = "[]") {
        const std::string path = "ai/trees/T" + std::to_string(_trees++);
        content.Write(path, R"({"type": "BehaviourTree", "fields": {"variables": )" + variables + R"(, "root": )" +
                                root + "}}");
        return Content::ContentLoader::LoadAsset<TreeAsset>(path);
    }
    /// An object with a blackboard declaring the asset's variables.
    GameObject& Agent(const TreeAsset& asset) {
        auto* go = GameObject::Create("Agent");
        auto* bb = go->AddComponent<Blackboard>();
        for (auto& d : asset.Variables()) {
            Variable& v = bb->Declare(d.Name, d.Type->Name);
            if (d.Initial.has_value()) v.SetAny(d.Initial);
        }
        return *go;
    }
    static RecAction& Action(const std::string& tag) {
        for (auto* a : RecAction::Live())
            if (a->tag == tag) return *a;
        throw std::runtime_error("no action " + tag);
    }

private:
    int _trees = 0;
};

} // namespace BtFixtures
