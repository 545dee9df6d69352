// The safe spawn point: the main point unless a boss fights, else the point farthest from the boss;
// and the boss provider that follows the boss loop's announcements.
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Services/BossProvider.h"
#include "Scripts/Core/Services/SpawnPointProvider.h"

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Core::Entity::Head::HeadContext;

namespace {

/// The boss loop's announcements, fired by the test.
struct AnnouncingBossLoop final : Core::Services::IBossSpawnService {
    Rx::ReactiveProperty<float> Timer{0};
    // A command carries no stored value: it reaches only those subscribed when it is executed, so
    // the boss provider has to exist before a test fires it.
    Rx::ReactiveCommand<HeadContext*> Spawned;
    const Rx::IReadOnlyReactiveProperty<float>& CurrentSpanTimer() const override { return Timer; }
    // Returns the member itself, so the provider listens on the very command that the tests
    // execute.
    Rx::ReactiveCommand<HeadContext*>& BossSpawned() override { return Spawned; }
    void SetTimerTime(int seconds) override { Timer.SetValue(static_cast<float>(seconds)); }
};

// Derives from the plain GoogleTest fixture, so it has to reset the scene itself before and after
// a test.
class SpawnPointProviderTest : public ::testing::Test {
protected:
    // The scene is reset before the points are made, since they live in it. The main point sits at
    // the origin with the other three 12 units away from it.
    void SetUp() override {
        SceneManager::Reset();
        main = Point("Main", {0, 0, 0});
        north = Point("North", {0, 0, 12});
        south = Point("South", {0, 0, -12});
        east = Point("East", {12, 0, 0});
    }
    // The container goes first, while the transforms and bosses its services refer to still exist.
    // It is null when a test ends before calling Build.
    void TearDown() override {
        if (container) container->Dispose();
        SceneManager::Reset();
    }

    Transform* Point(const std::string& name, const Vector3& at) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        return &go->GetTransform();
    }
    // Only the position and the HeadContext matter here, so a bare object stands in for a full
    // boss entity.
    HeadContext* Boss(const Vector3& at) {
        auto* go = GameObject::Create("Boss");
        go->GetTransform().SetPosition(at);
        return go->AddComponent<HeadContext>();
    }
    /// A scope with the provider, the points and, when `withLoop`, the boss loop.
    void Build(bool withLoop) {
        Di::ContainerBuilder builder;
        // Left out, the boss provider has to be built without a boss loop and simply reports no
        // boss.
        if (withLoop) builder.RegisterInstance(loop).As<Core::Services::IBossSpawnService>();
        builder.Register<Core::Services::BossProvider>().AsImplementedInterfaces();
        builder.Register<Core::Services::SpawnPointProvider>()
            .AsImplementedInterfaces()
            .WithParameter(Handle<Transform>(main))
            .WithParameter(Core::Services::SpawnTransforms{north, south, east});
        container = builder.Build();
        // Resolved before any announcement, so that the boss provider behind it is already
        // listening when a test executes Spawned.
        provider = container->Resolve<Core::Services::ISpawnPointProvider>();
    }

    Transform* main = nullptr;
    Transform* north = nullptr;
    Transform* south = nullptr;
    Transform* east = nullptr;
    std::shared_ptr<AnnouncingBossLoop> loop = std::make_shared<AnnouncingBossLoop>();
    std::shared_ptr<Di::Container> container;
    std::shared_ptr<Core::Services::ISpawnPointProvider> provider;
};

TEST_F(SpawnPointProviderTest, WithoutABossLoopThePlayerSpawnsAtTheMainPoint) {
    Build(false);
    EXPECT_EQ(provider->GetSafeSpawnPoint(), main);
    // The boss provider itself must resolve without a loop and answer null, which is what leads to
    // the main point above.
    EXPECT_EQ(container->Resolve<Core::Services::IBossProvider>()->CurrentContext(), nullptr);
}

// A boss position and the name of the point object expected to be farthest from it.
struct BossCase {
    const char* Name;
    Vector3 Boss;
    const char* Expected;
};

class SafePointTest : public SpawnPointProviderTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(SafePointTest, AFightingBossSendsThePlayerToTheFarthestPoint) {
    Build(true);
    loop->Spawned.Execute(Boss(GetParam().Boss));
    EXPECT_EQ(provider->GetSafeSpawnPoint()->GetGameObject().Name(), GetParam().Expected);
}

// For a boss at (0, 0, 10) the distances are north 2, south 22 and east about 15.6. At (-3, 0,
// -11) they are north about 23.2, south about 3.2 and east about 18.6. At (12, 0, 0) north and
// south are both about 17 and east is 0. The main point is not among the candidates.
INSTANTIATE_TEST_SUITE_P(Bosses, SafePointTest,
                         ::testing::Values(BossCase{"NearNorth", {0, 0, 10}, "South"},
                                           BossCase{"NearSouthWest", {-3, 0, -11}, "North"},
                                           // North and south tie at the greatest distance; the earlier one stays.
                                           BossCase{"TieKeepsTheEarlierPoint", {12, 0, 0}, "North"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(SpawnPointProviderTest, TheMainPointReturnsWhenTheLoopAnnouncesNoBossOrTheBossIsGone) {
    Build(true);
    HeadContext* boss = Boss({0, 0, 10});
    loop->Spawned.Execute(boss);
    // Confirms that the boss is in effect first. Otherwise the main point expected below could be
    // explained by an announcement that never arrived.
    ASSERT_EQ(provider->GetSafeSpawnPoint(), south);
    loop->Spawned.Execute(nullptr);
    EXPECT_EQ(provider->GetSafeSpawnPoint(), main) << "none announced";
    // Announced again so that the next step starts from a live boss and does not merely repeat the
    // null case.
    loop->Spawned.Execute(boss);
    // No announcement goes with the destruction, so the last one still names this boss. The
    // provider has to notice for itself that the object is gone.
    SceneManager::DestroyImmediate(&boss->GetGameObject());
    EXPECT_EQ(provider->GetSafeSpawnPoint(), main) << "a destroyed boss counts as none";
}

} // namespace
