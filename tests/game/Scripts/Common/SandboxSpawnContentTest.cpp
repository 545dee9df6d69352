// The shipped play scene fills its level from its spawn points through the installed factories.
#include "Scripts/Common/SpawnPoint/AiSpawnPoint.h"
#include "Scripts/Common/SpawnPoint/ObjectSpawnPoint.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Services/ItemStorage.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Engine;

class SandboxSpawnContentTest : public EngineTest {
protected:
    // The content root comes from the CONTENT_DIR variable when it is set, otherwise from a
    // content folder relative to the working directory. ASSERT_TRUE in SetUp keeps the test body
    // from running when the application does not start.
    void SetUp() override {
        ApplicationOptions options;
        options.Headless = true;
        const char* dir = std::getenv("CONTENT_DIR");
        options.ContentRoot = dir ? dir : "content";
        ASSERT_TRUE(Application::Start(options, &Game::RegisterTypes));
    }
    void TearDown() override { Application::Shutdown(); }

    static std::shared_ptr<Di::Container> SandboxContainer() {
        // Takes the first scope that is not the project root, so the result is the scene's own
        // container. It is null while no such scope exists, which is why the caller waits for the
        // scene first and then asserts on the pointer.
        for (auto* scope : SceneManager::FindObjectsOfType<Installer::InstallerScope>())
            if (!scope->IsProjectRoot()) return scope->GetContainer();
        return nullptr;
    }
};

TEST_F(SandboxSpawnContentTest, TheLevelIsFilledOnceAndTheObjectPointsRemoveThemselves) {
    LogCapture log;
    // Runs at most 30 frames until the scene is active. The null check comes first in the
    // condition because there may be no active scene in the early frames.
    for (int i = 0; i < 30 && !(SceneManager::ActiveScene() && SceneManager::ActiveScene()->Name() == "Sandbox-Base");
         ++i)
        Application::Frame(1.0f / 60.0f);
    ASSERT_EQ(SceneManager::ActiveScene()->Name(), "Sandbox-Base");
    // The points are counted before the long run below, because the object points are gone by its
    // end and could no longer give the expected number.
    const std::size_t objectPoints = SceneManager::FindObjectsOfType<Common::SpawnPoint::ObjectSpawnPoint>().size();
    const std::size_t aiPoints = SceneManager::FindObjectsOfType<Common::SpawnPoint::AiSpawnPoint>().size();
    ASSERT_GT(objectPoints, 0u);
    ASSERT_GT(aiPoints, 0u);

    // Longer than the longest removal delay of an object point, which is 1 s, so even the slowest
    // one has left the scene.
    for (int i = 0; i < 90; ++i) Application::Frame(1.0f / 60.0f); // 1.5 s
    auto container = SandboxContainer();
    ASSERT_NE(container, nullptr);
    auto repository = container->Resolve<Core::Entity::Repository::IEntityRepository>();
    const auto bodies = repository->GetGenericEntities<Core::Entity::Characters::CharacterContext>().Count();
    const auto heads = repository->GetGenericEntities<Core::Entity::Head::HeadContext>().Count();
    // The player's first body is a registered body too, made after the start phase.
    constexpr std::size_t PLAYER_BODY = 1;
    // The boss loop's first boss waits in the boss room, a registered head.
    constexpr std::size_t BOSS = 1;
    // An AI point makes either a body or a head, so only the sum can be compared with the points.
    // With 4 points it must be 6; a point that failed gives 5, and a level filled twice gives more
    // than 6.
    EXPECT_EQ(bodies + heads, aiPoints + PLAYER_BODY + BOSS);
    // Pooled bullets are registered entities too, made when the scope is built; the level is the rest.
    std::size_t levelEntities = 0;
    for (auto* e : repository->EntityContexts())
        if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e)) ++levelEntities;
    EXPECT_EQ(levelEntities, objectPoints + aiPoints + PLAYER_BODY + BOSS);
    EXPECT_TRUE(SceneManager::FindObjectsOfType<Common::SpawnPoint::ObjectSpawnPoint>(true).empty());
    EXPECT_EQ(SceneManager::FindObjectsOfType<Common::SpawnPoint::AiSpawnPoint>().size(), aiPoints);

    auto storage = container->Resolve<Core::Services::IItemStorage>();
    EXPECT_NE(storage->Characters().Find("pistolman"), nullptr) << "the project scope indexed the catalogue";
    // The capture was opened before the first frame, so errors from loading the scene and from
    // spawning both count here.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

} // namespace
