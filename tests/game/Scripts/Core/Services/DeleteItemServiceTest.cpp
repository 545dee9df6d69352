// The delete tool in the running game: it removes the entity on the crosshair (registry and object)
// once per call, skips the player's own body, does nothing on a miss, and passes over a held item or a
// pooled projectile that carries an interaction collider, removing what lies behind instead.
#include "game/Scripts/Core/Services/DragInPlayFixture.h"

#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ProjectileFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class DeleteItemServiceTest : public DragInPlayFixture {
public:
    int Removals() const { return _removals; }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DragInPlayFixture::SetUp());
        _sub = deleteService->OnObjectDestroy().Subscribe([this] { ++_removals; });
    }
    void TearDown() override {
        _sub->Dispose();
        DragInPlayFixture::TearDown();
    }
    bool Registered(Core::Entity::EntityContext* entity) {
        return Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts().Contains(entity);
    }

private:
    int _removals = 0;
    Engine::Rx::DisposablePtr _sub;
};

TEST_F(DeleteItemServiceTest, TheCrateOnTheCrosshairIsRemovedFromTheRegistryAndTheScene) {
    Core::Entity::EntityContext* crate = SpawnOnCrosshair("crate", 5);
    ASSERT_NE(crate, nullptr);
    Engine::Handle<Core::Entity::EntityContext> handle = crate;
    RunFrames(1);
    ASSERT_TRUE(Registered(crate));
    EXPECT_EQ(dynamic_cast<Core::Services::DeleteItemService&>(*deleteService).CharacterContextUid(), Body()->Uid())
        << "the player's body is the one skipped";

    deleteService->RayCastDestroy();
    EXPECT_EQ(Removals(), 1);
    EXPECT_FALSE(Registered(crate)) << "the registry forgets it at once";
    RunFrames(1);
    EXPECT_FALSE(handle) << "its object is gone by the end of the frame";
    EXPECT_TRUE(Body()) << "the player's own body stays";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

TEST_F(DeleteItemServiceTest, AimingAtNothingWithinReachRemovesNothing) {
    // The camera looks at the level; a ray straight up from above it finds nothing.
    Camera().SetPosition(Camera().Position() + Engine::Vector3(0, 500, 0));
    Camera().SetRotation(Engine::Math::LookRotation(Engine::Math::Up, Engine::Math::Forward));
    const std::size_t before =
        Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts().Count();
    deleteService->RayCastDestroy();
    EXPECT_EQ(Removals(), 0);
    EXPECT_EQ(Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts().Count(), before);
}

struct HolderCase {
    const char* Name;
    /// The entity an inventory or a pool owns, made for the test.
    std::function<Core::Entity::EntityContext*(DeleteItemServiceTest&)> Make;
};

class DeleteSkipsOwnedTest : public DeleteItemServiceTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(DeleteSkipsOwnedTest, AnOwnedEntityWithAnInteractionColliderIsPassedOverAndTheCrateBehindGoes) {
    Core::Entity::EntityContext* owned = GetParam().Make(*this);
    ASSERT_NE(owned, nullptr);
    Engine::Handle<Core::Entity::EntityContext> ownedHandle = owned;
    // A collider of the delete tool's layers in front of the crate, speaking for the owned entity.
    auto* shield = Engine::GameObject::Create("OwnedCollider");
    shield->SetLayer(Utils::Constants::Layers::WeaponLayer());
    shield->GetTransform().SetPosition(OnCrosshair(3));
    shield->AddComponent<Engine::Physics::BoxCollider>()->SetSize({0.6f, 0.6f, 0.2f});
    shield->AddComponent<Core::Entity::InteractionLogic::MonoInteractProvider>()->SetContext(owned);
    Core::Entity::EntityContext* crate = SpawnOnCrosshair("crate", 6);
    Engine::Handle<Core::Entity::EntityContext> crateHandle = crate;
    RunFrames(1);

    deleteService->RayCastDestroy();
    RunFrames(1);
    EXPECT_TRUE(ownedHandle) << GetParam().Name << " is left to its owner";
    EXPECT_FALSE(crateHandle) << "the crate behind it is removed";
    EXPECT_EQ(Removals(), 1);
    Engine::SceneManager::Destroy(shield);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, DeleteSkipsOwnedTest,
    ::testing::Values(HolderCase{"HeldItem",
                                 [](DeleteItemServiceTest& test) -> Core::Entity::EntityContext* {
                                     return test.PlayerBody()->Inventory->SelectedItem();
                                 }},
                      HolderCase{"PooledBullet",
                                 [](DeleteItemServiceTest& test) -> Core::Entity::EntityContext* {
                                     return test.Scope()->Resolve<Core::Factory::IProjectileFactory>()->CreateObject(
                                         "simple_bullet", test.OnCrosshair(30));
                                 }}),
    [](const ::testing::TestParamInfo<HolderCase>& paramInfo) { return std::string(paramInfo.param.Name); });

} // namespace
