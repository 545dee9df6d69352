#pragma once
// Runs one leaf task (or a small tree) of the AI on an agent object with a blackboard, ticked by hand.
// Targets are PointTarget stand-ins whose positions and activity the test sets.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/GameTypes.h"

#include "engine/bt/Blackboard.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeAsset.h"
#include "engine/content/ContentFixtures.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TaskFixture {

using namespace Engine;
using Core::Entity::Ai::IAiTarget;

/// A target at a set point; LookAtPoint is the move point raised by `LookHeight`.
class PointTarget : public IAiTarget {
public:
    explicit PointTarget(Vector3 point, Core::Entity::Ai::Faction faction = Core::Entity::Ai::Faction::Heads)
        : Point(point), TargetFaction(faction) {}
    bool IsActive() const override { return Active; }
    Core::Entity::Ai::Faction Faction() const override { return TargetFaction; }
    Vector3 MovePoint() const override { return Active ? Point : Vector3(0); }
    Vector3 LookAtPoint() const override { return Point + Vector3(0, LookHeight, 0); }
    Vector3 PredictedLookAtPoint() const override { return LookAtPoint(); }
    float AgentRadius() const override { return 1; }
    float AgentHeight() const override { return 1; }
    std::uint32_t Uid() const override { return 77; }
    Core::Entity::InteractionLogic::InteractionResultMeta
    Visit(Core::Entity::InteractionLogic::IInteractorVisiter&,
          Core::Entity::InteractionLogic::InteractionCallMeta&) override {
        return {};
    }

    Vector3 Point;
    Core::Entity::Ai::Faction TargetFaction;
    bool Active = true;
    float LookHeight = 0;
};

class TaskTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        content.Write("config/Layers", R"({"layers": {"Default": 0, "Environment": 12}})");
        Content::ContentLoader::SetRoot(content.Dir());
        agent = GameObject::Create("Agent");
    }

    /// Builds a tree of `root` over `variables` (JSON lists as in tree assets) on `agent`; fails the test
    /// when the asset or the tree does not build.
    Bt::BehaviourTree& Run(const std::string& root, const std::string& variables) {
        const std::string path = "ai/trees/T" + std::to_string(_trees++);
        content.Write(path, R"({"type": "BehaviourTree", "fields": {"variables": )" + variables + R"(, "root": )" +
                                root + "}}");
        asset = Content::ContentLoader::LoadAsset<Bt::TreeAsset>(path);
        EXPECT_TRUE(asset && asset->Valid()) << "tree " << root;
        board = agent->GetComponent<Bt::Blackboard>();
        if (!board) board = agent->AddComponent<Bt::Blackboard>();
        for (auto& d : asset->Variables()) {
            if (board->GetVariable(d.Name)) continue;
            Bt::Variable& v = board->Declare(d.Name, d.Type->Name);
            if (d.Initial.has_value()) v.SetAny(d.Initial);
        }
        tree = Bt::BehaviourTree::Create(*asset, *agent, board);
        EXPECT_NE(tree, nullptr);
        return *tree;
    }
    /// One tick of `frameTime` game seconds.
    Bt::Status Tick(float frameTime = 0.02f) { return tree->Tick(frameTime); }

    template <class T>
    void Set(const char* name, const T& value) {
        ASSERT_TRUE(board->SetValue(name, value)) << name;
    }
    template <class T>
    T Get(const char* name) const {
        return board->GetValue<T>(name);
    }

    std::shared_ptr<PointTarget> TargetAt(Vector3 point) { return std::make_shared<PointTarget>(point); }

    GameObject* agent = nullptr;
    Bt::Blackboard* board = nullptr;
    std::shared_ptr<Bt::TreeAsset> asset;
    std::unique_ptr<Bt::BehaviourTree> tree;
    ContentFixtures::TempContent content;

private:
    int _trees = 0;
};

} // namespace TaskFixture
