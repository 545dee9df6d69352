// The shipped play scene, headless: a bullet fired by the sandbox's projectile service at the resting
// breakable box hits it through the service's sweep, damages it and goes back to its pool.
#include "game/HeadlessGameFixture.h"
#include "Scripts/Core/Entity/PhysicEntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ProjectileFactory.h"
#include "Scripts/Core/Projectile/ProjectileService.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Engine;

class ProjectileSceneTest : public HeadlessGameFixture {};

TEST_F(ProjectileSceneTest, ABulletFiredAtTheBreakableBoxHitsItAndReturnsToItsPool) {
    // Opened before the scene loads, so errors logged during loading also fail the test at the
    // end.
    LogCapture log;
    // Waits at most 30 frames and stops as soon as the scene is active. The null check covers
    // frames without an active scene.
    for (int i = 0; i < 30 && !(SceneManager::ActiveScene() && SceneManager::ActiveScene()->Name() == "Sandbox-Base");
         ++i)
        RunFrames(1);
    ASSERT_EQ(SceneManager::ActiveScene()->Name(), "Sandbox-Base");
    // The shot is aimed at a position read once, so a box still moving could slip out of the line
    // of fire.
    RunFrames(120); // the props come to rest
    auto sandbox = Sandbox();
    ASSERT_NE(sandbox, nullptr);

    Core::Entity::PhysicEntityContext* box = nullptr;
    // With several matching entities the last one is kept.
    for (auto* e : sandbox->Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts())
        if (auto* breakable = dynamic_cast<Core::Entity::PhysicEntityContext*>(e)) box = breakable;
    ASSERT_NE(box, nullptr);
    const float health = box->Health().CurrentHealth();
    // PoolOf belongs to the concrete factory, so the interface is cast down; the result is null if
    // another class is registered.
    auto projectiles = std::dynamic_pointer_cast<Core::Factory::ProjectileFactory>(
        sandbox->Resolve<Core::Factory::IProjectileFactory>());
    ASSERT_NE(projectiles, nullptr);
    auto* pool = projectiles->PoolOf("simple_bullet");
    ASSERT_NE(pool, nullptr) << "the shipped bullets are pooled";
    // Read before the shot, so the count can be checked to drop by one in flight and to return to
    // this value.
    const std::size_t stored = pool->Count();
    auto service = std::dynamic_pointer_cast<Core::Projectile::ProjectileService>(
        sandbox->Resolve<Core::Projectile::IProjectileService>());
    ASSERT_NE(service, nullptr);

    // Created after the props have settled, so the sounds of their fall are not counted.
    Audio::RecordingAudio audio;
    const Vector3 target = box->GetTransform().Position();
    // From 3 m away at 60 m/s the bullet arrives after about 0.05 s, far inside its 2 s lifetime.
    const Vector3 muzzle = target + Vector3(-3, 0, 0);
    service->CreateProjectile({muzzle, Vector3(1, 0, 0), 60, nullptr, "simple_bullet", 2, Vector3(0)});
    ASSERT_EQ(service->Links().size(), 1u);
    EXPECT_EQ(pool->Count(), stored - 1);

    for (int i = 0; i < 60 && box->Health().CurrentHealth() == health; ++i) RunFrames(1);
    EXPECT_LT(box->Health().CurrentHealth(), health) << "the sweep found the box's receiver";
    EXPECT_EQ(audio.Count("hit_prop"), 1);
    // Gives the service time to take back the stopped bullet before the pool is counted.
    RunFrames(2);
    EXPECT_TRUE(service->Links().empty());
    EXPECT_EQ(pool->Count(), stored) << "the stopped bullet is back in its pool";
    // Warnings are let through; errors and exceptions fail the test with their text.
    for (const auto& entry : log.Entries())
        if (entry.Level == LogLevel::Error || entry.Level == LogLevel::Exception) ADD_FAILURE() << entry.Text;
}

} // namespace
