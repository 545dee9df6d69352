/*
 * Checks how a scene singleton is found, stored and started. The test component counts its
 * start-up calls per instance, and a log capture shows which errors were reported. The tests vary
 * the order of creation, activation, lookup and destruction, and expect the start-up step to run
 * once for the instance in use and not at all for a duplicate.
 */
#include "Scripts/Utils/Singleton.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace SingletonTestTypes {

/// A singleton that counts its start-up calls per instance.
class Panel : public Utils::Singleton<Panel> {
public:
    int AwakeSingletonCalls = 0;

protected:
    void AwakeSingleton() override { ++AwakeSingletonCalls; }
};

} // namespace SingletonTestTypes

namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::SceneManager;
using SingletonTestTypes::Panel;

class SingletonTest : public EngineTest {
protected:
    // The active state is set before the component is added. On an inactive object the component's
    // creation step is therefore put off until the object is activated.
    static Panel* MakePanel(const std::string& name, bool active = true) {
        auto* go = GameObject::Create(name);
        go->SetActive(active);
        return go->AddComponent<Panel>();
    }
};

TEST_F(SingletonTest, MissingInstanceLogsAnErrorAndGivesNothing) {
    Engine::LogCapture log;
    EXPECT_EQ(Panel::Instance(), nullptr);
    EXPECT_FALSE(Panel::InstanceIsNotNull());
    EXPECT_TRUE(log.Contains("Singleton of type SingletonTestTypes::Panel not contains in scene", LogLevel::Error));
}

TEST_F(SingletonTest, CreationStoresTheInstanceAndStartsItOnce) {
    Engine::LogCapture log;
    Panel* panel = MakePanel("Panel");
    EXPECT_TRUE(Panel::InstanceIsNotNull());
    EXPECT_EQ(Panel::Instance(), panel);
    // Asking again returns the stored instance and must not start it a second time.
    EXPECT_EQ(Panel::Instance(), panel);
    EXPECT_EQ(panel->AwakeSingletonCalls, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SingletonTest, DuplicateIsReportedWithItsObjectAndTheFirstStays) {
    Panel* first = MakePanel("First");
    // Capturing begins after the first panel exists, so the single entry expected below comes from
    // the duplicate.
    Engine::LogCapture log;
    Panel* second = MakePanel("Second");

    EXPECT_EQ(Panel::Instance(), first);
    EXPECT_EQ(second->AwakeSingletonCalls, 0);
    EXPECT_TRUE(Engine::IsAlive(second)) << "the duplicate stays in the scene";
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Text, "Dublicated singleton instance Panel");
    EXPECT_EQ(entries[0].Context, "Second");
}

TEST_F(SingletonTest, InstanceAskedBeforeCreationFindsItAndCreationThenDoesNothing) {
    Panel* panel = MakePanel("Sleeping", false);
    // This query only looks at the stored instance and does not search, so the inactive panel goes
    // unnoticed.
    EXPECT_FALSE(Panel::InstanceIsNotNull());
    Engine::LogCapture log;

    // Instance() does search, and the search reaches inactive objects. It also runs the start-up
    // step on what it finds.
    EXPECT_EQ(Panel::Instance(), panel);
    EXPECT_EQ(panel->AwakeSingletonCalls, 1);

    panel->GetGameObject().SetActive(true); // runs the component's creation step
    EXPECT_EQ(panel->AwakeSingletonCalls, 1);
    EXPECT_EQ(Panel::Instance(), panel);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsentAndTheNextAskFindsAnother) {
    Panel* first = MakePanel("First");
    // Turned away as a duplicate, so its start-up step has not run yet.
    Panel* second = MakePanel("Second");
    SceneManager::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(Panel::InstanceIsNotNull());

    // The stored instance is dead, so this call searches again, adopts the former duplicate and
    // starts it: its counter goes from 0 to 1.
    EXPECT_EQ(Panel::Instance(), second);
    EXPECT_EQ(second->AwakeSingletonCalls, 1);
    EXPECT_TRUE(Panel::InstanceIsNotNull());
}

} // namespace
