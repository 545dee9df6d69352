// Start-up from the shipped content, headless: the project scope, then "Launch", which opens
// "Sandbox-Base"; "Restart" reloads the first scene while the project scope carries on.
#include "Plugins/WirraUi/WindowMessages.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/Core/Services/SceneLoaderService.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerCancellationToken.h"
#include "Scripts/Installer/InstallerScope.h"
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "engine/msg/MessageBroker.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Engine;

namespace {

// Boots the application for each test, steps it by hand in frames of a sixtieth of a second, and
// checks which scene is active, which containers live and what carries over a reload. SetUp starts
// the application before it adds the scripted input, and a test then drives frames until the scene
// it wants is active before it looks up that scene's scope. Scope and entity pointers belong to
// the loaded scene, so they are fetched again after a restart, while containers and tokens are
// held by shared pointer and can still be questioned afterwards. The free helpers at the end
// reduce the repository to the level's own entities in uid order, which the last test relies on.
class StartupTest : public EngineTest {
protected:
    void SetUp() override {
        ApplicationOptions options;
        options.Headless = true;
        const char* dir = std::getenv("CONTENT_DIR");
        options.ContentRoot = dir ? dir : "content";
        // A failure here leaves SetUp at once with `script` still null; GoogleTest then skips the
        // test body but still calls TearDown, so Shutdown also runs after a failed start.
        ASSERT_TRUE(Application::Start(options, &Game::RegisterTypes));
        script = std::make_shared<Input::ScriptedInputSource>();
        Input::Controls::AddSource(script);
    }
    void TearDown() override { Application::Shutdown(); }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Application::Frame(1.0f / 60.0f);
    }
    /// Runs frames until the active scene is `name` (at most `limit`); returns the frames taken.
    int RunUntilScene(const std::string& name, int limit = 30) {
        // The frame runs before the check, so the count starts at 1 and a scene that is already
        // active still costs a frame. Callers test for a result above 0 because a timeout gives
        // -1.
        for (int i = 1; i <= limit; ++i) {
            Application::Frame(1.0f / 60.0f);
            if (SceneManager::ActiveScene() && SceneManager::ActiveScene()->Name() == name) return i;
        }
        return -1;
    }
    // Returns the first scope that is not the project root, or null when there is none. The
    // pointer is good only while its scene is loaded.
    static Installer::InstallerScope* SceneScope() {
        for (auto* scope : SceneManager::FindObjectsOfType<Installer::InstallerScope>())
            if (!scope->IsProjectRoot()) return scope;
        return nullptr;
    }
    static std::shared_ptr<Di::Container> ProjectContainer() {
        auto* root = Di::ScopeComponent::ProjectRoot();
        return root ? root->GetContainer() : nullptr;
    }

    std::shared_ptr<Input::ScriptedInputSource> script;
};

TEST_F(StartupTest, LaunchOpensTheSandboxWhoseScopeIsAChildOfTheProjectScope) {
    LogCapture log;
    auto project = ProjectContainer();
    ASSERT_NE(project, nullptr) << "the project scope is built before the first scene";
    ASSERT_EQ(SceneManager::ActiveScene()->Name(), "Launch");
    auto* launchScope = SceneScope();
    ASSERT_NE(launchScope, nullptr);
    EXPECT_EQ(launchScope->GetContainer()->Parent(), project);

    std::vector<WirraUi::MessageOpenWindow> opened;
    std::vector<std::string> sceneAtPublish;
    // Subscribing before any frame has run lets the handler see messages published during the
    // scene switch itself.
    auto subscription = project->Resolve<Msg::ISubscriber<WirraUi::MessageOpenWindow>>()->Subscribe(
        [&](const WirraUi::MessageOpenWindow& m) {
            opened.push_back(m);
            // The scene name has to be taken inside the handler: by the time of the checks below
            // the sandbox is active anyway, and reading it there would prove nothing about the
            // moment of publishing.
            sceneAtPublish.push_back(SceneManager::ActiveScene()->Name());
        });

    // The launch entry point waits one frame, then loads the play scene at the end of that frame.
    EXPECT_EQ(RunUntilScene("Sandbox-Base"), 2);
    auto* sandbox = SceneScope();
    ASSERT_NE(sandbox, nullptr);
    ASSERT_NE(sandbox->GetContainer(), nullptr);
    EXPECT_EQ(sandbox->GetContainer()->Parent(), project);

    // The HUD message went out while the sandbox scope was built, before its first frame.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Type, std::type_index(typeid(Ui::Sandbox::Windows::SandboxMainWindow)));
    EXPECT_EQ(opened[0].Scope, WirraUi::UiScope::Local);
    EXPECT_EQ(sceneAtPublish[0], "Sandbox-Base");

    auto loader = project->Resolve<Core::Services::ISceneLoaderService>();
    EXPECT_EQ(loader->LastScene(), "Sandbox-Base") << "the launch sequence loads without remembering";
    // Five simulated seconds (300 / 60) give late errors time to reach the log counts below.
    RunFrames(300);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Sandbox-Base");
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StartupTest, RestartReloadsFromTheFirstSceneAndKeepsTheProjectSingletons) {
    ASSERT_GT(RunUntilScene("Sandbox-Base"), 0);
    auto project = ProjectContainer();
    auto loader = project->Resolve<Core::Services::ISceneLoaderService>();
    auto* firstSandbox = SceneScope();
    // Holding the container keeps it alive past the scene, so its disposal can be checked, and its
    // address cannot be reused by the second container, which keeps the inequality check below
    // meaningful. The token is held for the same reasons.
    auto firstContainer = firstSandbox->GetContainer();
    auto firstToken = firstContainer->Resolve<Installer::InstallerCancellationToken>();
    ASSERT_FALSE(firstToken->Token.IsCancellationRequested());
    std::vector<std::string> leaving;
    // Subscribed only after the first launch has finished, so the list covers the restart alone.
    // The single "Launch" expected at the end also means that the jump out of the sandbox is not
    // reported here.
    auto sub = loader->BeforeSceneChange().Subscribe([&](const std::string& scene) { leaving.push_back(scene); });

    // The tap is set for the next frame, which is the first one RunUntilScene runs, hence the
    // expected result of 1.
    script->Tap(Time::FrameCount() + 1, "Restart");
    EXPECT_EQ(RunUntilScene("Launch", 3), 1) << "the restart happens within the frame it is pressed";
    EXPECT_TRUE(firstToken->Token.IsCancellationRequested());
    EXPECT_TRUE(firstContainer->IsDisposed());

    EXPECT_GT(RunUntilScene("Sandbox-Base"), 0);
    auto* secondSandbox = SceneScope();
    ASSERT_NE(secondSandbox, nullptr);
    auto secondContainer = secondSandbox->GetContainer();
    EXPECT_NE(secondContainer, firstContainer);
    auto secondToken = secondContainer->Resolve<Installer::InstallerCancellationToken>();
    EXPECT_NE(secondToken, firstToken);
    EXPECT_FALSE(secondToken->Token.IsCancellationRequested());

    EXPECT_EQ(ProjectContainer(), project) << "the project scope survives the reload";
    EXPECT_EQ(project->Resolve<Core::Services::ISceneLoaderService>(), loader);
    EXPECT_EQ(leaving, (std::vector<std::string>{"Launch"})) << "the launch sequence leaves the launch scene";
}

/// Whether `e` is the body the player drives (made after start, renamed, under the player's controller).
bool IsPlayerBody(const Core::Entity::EntityContext* e) {
    auto* body = dynamic_cast<const Core::Entity::Characters::CharacterContext*>(e);
    // A null entity, another kind of entity or a body with no adapter all give false, since
    // dynamic_cast turns a null pointer into null.
    return body &&
           dynamic_cast<Core::Entity::Characters::Adapters::PlayerCharacterAdapter*>(body->CurrentAdapter.Get());
}

/// The entities the level holds now, by uid; pooled bullets (made when the scope is built) and the
/// player's body left out.
std::vector<Core::Entity::EntityContext*> LevelEntities(Di::Container& sandbox) {
    std::vector<Core::Entity::EntityContext*> out;
    for (auto* e : sandbox.Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts())
        if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e) && !IsPlayerBody(e)) out.push_back(e);
    // Ascending order makes front() the lowest uid and back() the highest.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->Uid() < b->Uid(); });
    return out;
}

TEST_F(StartupTest, TheStartPhaseFillsTheLevelAndARestartContinuesTheUids) {
    ASSERT_GT(RunUntilScene("Sandbox-Base"), 0);
    auto sandbox = SceneScope()->GetContainer();
    EXPECT_TRUE(LevelEntities(*sandbox).empty()) << "spawn points act in the start phase, in the first frame";
    // The sandbox became active at the end of the previous frame, so this is the first frame in
    // which its objects start.
    RunFrames(1);
    auto first = LevelEntities(*sandbox);
    ASSERT_FALSE(first.empty());
    for (auto* e : first) {
        EXPECT_GE(e->Uid(), 2u);
        const std::string& name = e->GetGameObject().Name();
        const std::string uid = std::to_string(e->Uid());
        // Compares the tail of the name with the uid: for uid 12 and a name of 7 characters, the
        // text from position 5 on must be "12".
        EXPECT_EQ(name.substr(name.size() - uid.size()), uid) << name;
        // Made under the holder; a body bound to its AI controller hangs under the controller since binding.
        const Transform* parent = e->GetTransform().Parent();
        ASSERT_NE(parent, nullptr);
        const bool underHolder = parent->GetGameObject().Name() == Core::Factory::ObjectFactory::HOLDER_NAME;
        const bool underController =
            parent->GetGameObject().GetComponent<Core::Entity::Characters::Adapters::IEntityAdapter>() != nullptr;
        EXPECT_TRUE(underHolder || underController) << name;
    }
    // Copied as a number now, because the entities in `first` go with their scene; after the
    // restart only the vector's size is used.
    const std::uint32_t lastUid = first.back()->Uid();

    script->Tap(Time::FrameCount() + 1, "Restart");
    // Seeing "Launch" first proves that the restart took place; a wait for "Sandbox-Base" alone
    // would be met by the old scene if the tap had done nothing.
    ASSERT_GT(RunUntilScene("Launch"), 0);
    ASSERT_GT(RunUntilScene("Sandbox-Base"), 0);
    RunFrames(1);
    auto second = LevelEntities(*SceneScope()->GetContainer());
    ASSERT_EQ(second.size(), first.size()) << "the new level is filled the same way";
    // The lowest new uid against the highest old one covers every pair: if the old level ended at
    // 9, the new one must begin at 10 or later.
    EXPECT_GT(second.front()->Uid(), lastUid) << "the uid counter survives the reload";
}

} // namespace
