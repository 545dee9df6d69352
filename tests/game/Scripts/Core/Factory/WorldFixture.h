#pragma once
// A sandbox-like scope for the world-model tests: the factory tables as test doubles, the registry
// with its broker, every factory in the sandbox's order, and templates built in code.
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AdapterStrategyFactory.h"
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/AiFactoryData.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/InventoryItemsFactory.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/PlayerCharacterFactory.h"
#include "Scripts/Core/Factory/PlayerFactoryData.h"
#include "Scripts/Core/Factory/ProjectileFactory.h"
#include "Scripts/Core/Factory/ThrowableFactory.h"
#include "Scripts/Core/InputSystem/PlayerInputProvider.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/GameTypes.h"

#include "engine/core/PhaseHooks.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Container.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistration.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WorldFixture {

using namespace Engine;
using Core::Entity::EntityContext;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;
using Core::Entity::Characters::Adapters::PlayerCharacterAdapter;
using Core::Entity::Head::AiHeadAdapter;
using Core::Entity::Head::HeadContext;
using Core::Entity::Repository::IEntityRepository;
using Core::Entity::Repository::RepositoryEvent;
using Core::Factory::EntityType;
using Core::Factory::FactoryEntityData;

/// An entity that records how its factory treated it.
class ProbeEntity : public EntityContext {
public:
    void Inject(Di::IObjectResolver& resolver) override {
        // The base runs first, so its services are in place by the time the step is recorded.
        EntityContext::Inject(resolver);
        Steps.push_back("inject");
    }
    std::vector<std::string> Steps;
    // Starts at 99 because 0 is a meaningful reading, namely no uid yet. With 0 as the start, a
    // hook that never ran would look the same as one that ran before numbering.
    std::uint32_t UidInOnCreated = 99;

protected:
    void OnCreated(Di::IObjectResolver&) override {
        Steps.push_back("created");
        UidInOnCreated = Uid();
    }
};

/// A projectile that counts its rents.
class ProbeProjectile : public Core::Projectile::ProjectileEntity {
public:
    // Replaces the base class's reaction to a rent; one projectile rented twice reads 2.
    void OnRent() override { ++Rents; }
    int Rents = 0;
};

/// A held item that records its injections and its creation.
class ProbeItem : public Core::Inventory::Items::ItemContext {
public:
    void Inject(Di::IObjectResolver& resolver) override {
        ItemContext::Inject(resolver);
        // A count and not a flag, so that injecting the same item twice shows up as 2.
        ++Injections;
    }
    int Injections = 0;
    std::uint32_t UidInOnCreated = 99;

protected:
    void OnCreated(Di::IObjectResolver&) override { UidInOnCreated = Uid(); }
};

// SetUp() runs for each test, but registration is meant to happen once per process. The static
// flag lets only the first call through, and because the function is inline, the source files
// including this header share that one flag.
inline void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Game::RegisterTypes();
    TypeRegistry::RegisterComponent<ProbeEntity>("TestWorldProbeEntity");
    TypeRegistry::RegisterComponent<ProbeProjectile>("TestWorldProbeProjectile");
    TypeRegistry::RegisterComponent<ProbeItem>("TestWorldProbeItem");
}

struct TestFactoryData final : Core::Factory::IFactoryData {
    std::vector<FactoryEntityData> Entries;
    // Hands out a reference to the live vector and not a copy. Adding a row may move the storage,
    // so rows are added before a scope reads them.
    const std::vector<FactoryEntityData>& Objects() const override { return Entries; }
};

struct TestAiFactoryData final : Core::Factory::IAiFactoryData {
    std::vector<Core::Factory::AiBindedCharacter> CharacterEntries;
    std::vector<Core::Factory::AiBindedHead> HeadEntries;
    const std::vector<Core::Factory::AiBindedCharacter>& Characters() const override { return CharacterEntries; }
    const std::vector<Core::Factory::AiBindedHead>& Heads() const override { return HeadEntries; }
};

struct TestPlayerFactoryData final : Core::Factory::IPlayerFactoryData {
    Handle<PlayerCharacterAdapter> Template;
    PlayerCharacterAdapter* Adapter() const override { return Template.Get(); }
};

/// A camera service that only has a brain transform: the factories read nothing else.
struct StubCameraService final : Core::CameraSystem::ICameraService {
    Handle<Transform> Brain;
    // Starts in third person, and SetThirdPerson() can only set it to true again. A test that
    // needs first person has to write this property itself.
    Rx::ReactiveProperty<bool> ThirdPerson{true};
    Component* CurrentBrain() const override { return Brain.Get(); }
    Core::CameraSystem::CameraController* CurrentCameraController() const override { return nullptr; }
    Transform* CameraHolder() const override { return nullptr; }
    const Rx::IReadOnlyReactiveProperty<bool>& IsThirdPersonObservable() const override { return ThirdPerson; }
    Core::CameraSystem::FirstPersonCameraController* FpvCam() const override { return nullptr; }
    Core::CameraSystem::ThirdPersonCameraController* TpvCam() const override { return nullptr; }
    bool IsThirdPerson() const override { return ThirdPerson.Value(); }
    void SetTrackedAdapter(Core::Entity::Characters::Adapters::PlayerCharacterAdapter*) override {}
    void SetThirdPerson() override { ThirdPerson.SetValue(true); }
    void SetTrackedTarget(Core::Entity::LifeEntity*) override {}
    void SetZoomStatus(bool) override {}
};

struct StubInputProvider final : Core::InputSystem::IPlayerInputProvider {
    std::shared_ptr<Core::InputSystem::PlayerInputDto> Record = std::make_shared<Core::InputSystem::PlayerInputDto>();
    // Each call returns the same record, so a test that changes its fields changes what the
    // holders of that record see.
    std::shared_ptr<Core::InputSystem::PlayerInputDto> PlayerInput() const override { return Record; }
};

/// A template root named `name` carrying a new T.
template <class T>
T* MakeTemplate(const std::string& name) {
    GameObject* root = SceneManager::CreateTemplateObject(name);
    // Attach() takes ownership of the component and the caller gets a plain pointer, valid as long
    // as the template object lives. The static cast holds because the attached object was created
    // as a T on this line.
    return static_cast<T*>(root->Attach(std::make_unique<T>(), false));
}

/// Number of live scene objects (not templates) whose name starts with `prefix`.
inline int CountObjectsNamed(const std::string& prefix) {
    int n = 0;
    // A backward search limited to position 0 can match only at the start: "Crate(Clone)7" counts
    // for "Crate", "MyCrate" does not.
    for (auto* go : SceneManager::AllObjects(true))
        if (go->Name().rfind(prefix, 0) == 0) ++n;
    return n;
}

class WorldTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterTestTypes();
        crate = MakeTemplate<EntityContext>("Crate");
        // The layer and the Lid child below give the crate something beyond its entity, so tests
        // can tell whether a copy took over the whole object tree.
        crate->GetGameObject().SetLayer(11);
        SceneManager::CreateTemplateObject("Lid")->GetTransform().SetParent(&crate->GetTransform(), false);
        probe = MakeTemplate<ProbeEntity>("Probe");
        body = MakeTemplate<CharacterContext>("Body");
        head = MakeTemplate<HeadContext>("Head");
        aiController = MakeTemplate<AiCharacterAdapter>("AiController");
        headController = MakeTemplate<AiHeadAdapter>("HeadController");
        playerController = MakeTemplate<PlayerCharacterAdapter>("PlayerController");
        bullet = MakeTemplate<ProbeProjectile>("Bullet");
        grenade = MakeTemplate<Core::Inventory::Items::ThrowableEntity>("Grenade");
        knife = MakeTemplate<ProbeItem>("Knife");

        // Assigned as a whole and not appended, so a second SetUp() within one test starts from
        // these seven rows again. It comes after the templates are made because the rows take
        // their pointers.
        factoryData->Entries = {
            {"crate", crate, EntityType::Object},        {"probe", probe, EntityType::Object},
            {"body", body, EntityType::Character},       {"head", head, EntityType::Object},
            {"bullet", bullet, EntityType::Projectile},  {"grenade", grenade, EntityType::Throwable},
            {"knife", knife, EntityType::InventoryItem},
        };
        // Controllers are tied to their models by key, so renaming "body" or "head" in the table
        // above means renaming it here and in the next line.
        aiData->CharacterEntries = {{aiController, "body"}};
        aiData->HeadEntries = {{headController, "head"}};
        playerData->Template = playerController;
        // The brain is an ordinary scene object and not a template, so it counts among the objects
        // of the scene.
        camera->Brain = &GameObject::Create("Brain")->GetTransform();
    }

    void TearDown() override {
        // The subscription ends first, because its handler writes into this fixture and its broker
        // lives in the container. The container can be null when a test never called Build().
        subscription.Dispose();
        if (container) container->Dispose();
        container.reset();
    }

    /// Builds the scope (the factories load their tables in its initialise phase) and records every
    /// RepositoryEvent from then on.
    void Build() {
        Di::ContainerBuilder builder;
        // The container gets the very instances the fixture holds, each under its interface, so
        // the factories read what the test wrote into them.
        builder.RegisterInstance(factoryData).As<Core::Factory::IFactoryData>();
        builder.RegisterInstance(aiData).As<Core::Factory::IAiFactoryData>();
        builder.RegisterInstance(playerData).As<Core::Factory::IPlayerFactoryData>();
        builder.RegisterInstance(camera).As<Core::CameraSystem::ICameraService>();
        builder.RegisterInstance(input).As<Core::InputSystem::IPlayerInputProvider>();
        builder.Register<Msg::MessageBroker<RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Services::AudioService>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ObjectFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::AiCharacterFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::PlayerCharacterFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ProjectileFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ThrowableFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::AiHeadFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::AdapterStrategyFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::InventoryItemsFactory>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        builder.Register<Core::Services::RayCastInteractionService>().AsImplementedInterfaces();
        container = builder.Build();
        // Subscribed only once the scope is built, so events raised while the factories prewarm
        // are not recorded. A test therefore starts with an empty list after its first Build().
        subscription = container->Resolve<Msg::ISubscriber<RepositoryEvent>>()->Subscribe(
            [this](const RepositoryEvent& e) { events.push_back(e); });
    }

    // Needs Build() first, as the container is null until then. Ask for an interface, since the
    // services are registered under those they implement.
    template <class T>
    std::shared_ptr<T> Get() {
        return container->Resolve<T>();
    }
    // The shared pointer is gone once this returns, so the reference is good only while the
    // container keeps the instance. Fetch it again after a rebuild and do not store it.
    Core::Factory::IObjectFactory& Objects() { return *Get<Core::Factory::IObjectFactory>(); }
    IEntityRepository& Repository() { return *Get<IEntityRepository>(); }

    /// Runs the frame's end: deferred destroys happen.
    static void EndFrame() { SceneManager::EndOfFrame(); }

    // These point at the templates and not at copies made from them. Each component is owned by
    // its object, so nothing is deleted here, and a scene reset leaves the pointers stale until
    // SetUp() runs again.
    EntityContext* crate = nullptr;
    ProbeEntity* probe = nullptr;
    CharacterContext* body = nullptr;
    HeadContext* head = nullptr;
    AiCharacterAdapter* aiController = nullptr;
    AiHeadAdapter* headController = nullptr;
    PlayerCharacterAdapter* playerController = nullptr;
    ProbeProjectile* bullet = nullptr;
    Core::Inventory::Items::ThrowableEntity* grenade = nullptr;
    ProbeItem* knife = nullptr;

    // The test framework creates a new fixture object for each test, so rows added by one test do
    // not reach the next.
    std::shared_ptr<TestFactoryData> factoryData = std::make_shared<TestFactoryData>();
    std::shared_ptr<TestAiFactoryData> aiData = std::make_shared<TestAiFactoryData>();
    std::shared_ptr<TestPlayerFactoryData> playerData = std::make_shared<TestPlayerFactoryData>();
    std::shared_ptr<StubCameraService> camera = std::make_shared<StubCameraService>();
    std::shared_ptr<StubInputProvider> input = std::make_shared<StubInputProvider>();
    std::shared_ptr<Di::Container> container;
    Msg::Subscription subscription;
    // Build() does not empty this list, so a test that builds twice finds the events of both
    // scopes in it, in order of arrival.
    std::vector<RepositoryEvent> events;
};

} // namespace WorldFixture
