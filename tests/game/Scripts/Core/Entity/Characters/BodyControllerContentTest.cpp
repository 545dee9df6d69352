// The shipped body controller: it loads with the game's state behaviours, answers to the parameter
// names the game sets, and its "Action" placeholder and "Impact" reaction behave as the body expects.
#include "Scripts/GameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;
using namespace Engine::Anim;
using ::testing::ElementsAre;

// This component sits on the same object as the animator and keeps event names in order of
// arrival, so a repeated event shows up as a second entry.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> Names;
    void OnAnimationEvent(const std::string& name) override { Names.push_back(name); }
};

using BodyControllerContent = EngineTest;

TEST_F(BodyControllerContent, LoadsWithTheGameParameterNamesAndPlaysItsActionAndImpact) {
    // The types are registered before the controller is loaded, because the asset names game
    // behaviours that the loader has to find.
    Game::RegisterTypes();
    SceneManager::Reset();
    Content::ContentLoader::SetRoot(Content::ContentLoader::DefaultRoot());
    // The capture is created before the load so that errors logged while loading are counted.
    LogCapture capture;
    auto controller = Content::ContentLoader::LoadAsset<AnimatorController>("anim/controllers/Body");
    ASSERT_TRUE(controller) << ::testing::PrintToString(Content::ContentLoader::LastErrors());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    GameObject* go = GameObject::Create("Body");
    auto* a = go->AddComponent<Animator>();
    a->Controller = controller;
    for (const char* p : {"Grounded", "isWalking", "isRunning", "playerVelocityX", "playerVelocityY", "Impact"})
        EXPECT_TRUE(a->HasParameter(StringToHash(p))) << p;
    EXPECT_TRUE(a->HasState(0, StringToHash("Action")));
    auto* log = go->AddComponent<EventLog>();
    a->Play("Action");
    // The first step ends at 0.3 s, before the event. The second ends at 0.5 s and crosses 0.4 s,
    // so exactly one entry is expected.
    a->Update(0.3f);
    EXPECT_TRUE(log->Names.empty());
    a->Update(0.2f);
    EXPECT_THAT(log->Names, ElementsAre("SwapAction")) << "the placeholder's event at 0.4 s";
    a->SetTrigger("Impact");
    // A tiny step is enough to take up the trigger while the blend is still running, which is why
    // Impact is looked for as the next state and not the current one.
    a->Update(0.01f);
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Impact"));
    SceneManager::Reset();
}

} // namespace
