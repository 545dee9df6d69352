// The thrown-item pick-up removes the thrown entity: the registry forgets it before its object is
// destroyed, so no reader of the registry reaches a destroyed entity.
#include "Scripts/Core/Entity/InteractionLogic/ItemSupplyInteraction.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using Core::Entity::Repository::EntityRepository;

namespace {

/// The pick-up on a thrown entity chosen by the test.
struct PickUpOf final : Core::Entity::InteractionLogic::ItemPickUpInteraction {
    // Writes the inherited _entity directly, so the test decides which throwable Use acts on.
    void SetThrown(Core::Inventory::Items::ThrowableEntity* entity) { _entity = entity; }
};

class ItemPickUpInteractionTest : public EngineTest {};

TEST_F(ItemPickUpInteractionTest, TheThrownEntityLeavesTheRegistryBeforeItsObjectGoes) {
    // The local pointer and the scope share this one registry, so whatever the injected pick-up
    // changes in it shows in the checks below.
    auto repository = std::make_shared<EntityRepository>(nullptr);
    Engine::Di::ContainerBuilder builder;
    builder.RegisterInstance(repository).As<Core::Entity::Repository::IEntityRepository>();
    auto container = builder.Build();

    auto* thrown =
        Engine::GameObject::Create("Thrown grenade")->AddComponent<Core::Inventory::Items::ThrowableEntity>();
    repository->AddEntity(thrown);
    // The pick-up sits on the very object it removes, so pickUp may be gone after Use and is not
    // touched again.
    auto* pickUp = thrown->GetGameObject().AddComponent<PickUpOf>();
    container->Inject(*pickUp);
    pickUp->SetThrown(thrown);
    Engine::Handle<Core::Inventory::Items::ThrowableEntity> handle(thrown);

    auto* body = Engine::GameObject::Create("Body")->AddComponent<Core::Entity::Characters::CharacterContext>();
    // Without this precondition the check after Use would also pass for an entity that was never
    // registered.
    ASSERT_TRUE(repository->EntityContexts().Contains(thrown));
    pickUp->Use(body);
    EXPECT_FALSE(repository->EntityContexts().Contains(thrown));
    // Either outcome counts: the handle is empty if the object went at once, or the object is
    // still there with its destruction requested.
    EXPECT_TRUE(!handle || handle->GetGameObject().IsDestroyRequested()) << "the thrown object goes";
    Engine::SceneManager::DestroyImmediate(&body->GetGameObject());
    // Only an object whose destruction was merely requested is left to clear here.
    if (handle) Engine::SceneManager::DestroyImmediate(&handle->GetGameObject());
    container->Dispose();
}

} // namespace
