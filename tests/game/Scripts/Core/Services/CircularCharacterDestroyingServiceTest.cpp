// The cap on AI bodies: the 20th AI body starts the removal of the oldest still present; dead bodies
// count; the player's bodies and heads never count; a body removed otherwise frees its place.
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Services/CircularCharacterDestroyingService.h"
#include "Scripts/GameTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;
using Core::Entity::Repository::IEntityRepository;
using Core::Entity::Repository::RepositoryEvent;
using Core::Services::CircularCharacterDestroyingService;

namespace {

// Builds the registry, its event broker and the cap in one container. Tests change only the
// registry and the bodies and then read the cap's count, so the cap has to follow along by itself.
class CircularCharacterDestroyingServiceTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        Async::Scheduler::Install();
        Tween::Tweens::Init();
        Di::ContainerBuilder builder;
        builder.Register<Msg::MessageBroker<RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        builder.Register<CircularCharacterDestroyingService>().AsSelf();
        container = builder.Build();
        repository = container->Resolve<IEntityRepository>();
        cap = container->Resolve<CircularCharacterDestroyingService>();
        // The cap is started before the first body is added, so its count covers each body of the
        // test.
        cap->Start();
    }
    void TearDown() override { container->Dispose(); }

    /// An AI body with its controller, added to the registry as a factory does.
    CharacterContext* AiBody() {
        auto* body = GameObject::Create("Body " + std::to_string(nextUid))->AddComponent<CharacterContext>();
        // Uids grow with each body, so the order of creation is also the order of uids.
        body->SetUid(nextUid++);
        body->Created(*container);
        auto* adapter = GameObject::Create("AiAdapter")->AddComponent<AiCharacterAdapter>();
        adapter->Inject(*container);
        adapter->Init();
        // The controller is set before the body enters the registry, because the cap has to tell
        // an AI body from a player's when it is added.
        adapter->SetEntityContext(body);
        repository->AddGenericEntity<CharacterContext>(body);
        return body;
    }
    /// Past the dissolve and the removal wait.
    static void RunRemoval() {
        // Thirteen of the largest frame steps. The end of frame after them carries out the
        // destructions that are still queued.
        for (int i = 0; i < 13; ++i) FrameLoop::RunFrame(Time::MAX_FRAME_STEP);
        SceneManager::EndOfFrame();
    }
    // Compares addresses only and never looks into the given body, so it may also be called with
    // null.
    bool Registered(CharacterContext* body) {
        for (auto* e : repository->GetGenericEntities<CharacterContext>())
            if (e == body) return true;
        return false;
    }

    std::shared_ptr<Di::Container> container;
    std::shared_ptr<IEntityRepository> repository;
    std::shared_ptr<CircularCharacterDestroyingService> cap;
    std::uint32_t nextUid = 1;
};

TEST_F(CircularCharacterDestroyingServiceTest, TheTwentiethAiBodyRemovesTheOldestStillPresent) {
    std::vector<CharacterContext*> bodies;
    // Nineteen is the most the cap lets stand; the next body would start a removal.
    for (int i = 0; i < 19; ++i) bodies.push_back(AiBody());
    EXPECT_EQ(cap->Count(), 19);
    // The oldest goes another way first: the next oldest is the one the cap takes.
    Handle<CharacterContext> first(bodies[0]), second(bodies[1]);
    // Takes the body out of the registry as another part of the game would, without the cap's
    // doing.
    bodies[0]->OnDestroyed(*repository);
    EXPECT_EQ(cap->Count(), 18) << "a body removed otherwise frees its place";
    AiBody();
    EXPECT_EQ(cap->Count(), 19);
    // The count would go from 19 to 20, so the oldest body left, bodies[1], starts to dissolve and
    // leaves the count at once: 20 - 1 = 19.
    AiBody();
    EXPECT_EQ(cap->Count(), 19) << "the dissolving body no longer counts";
    EXPECT_FALSE(cap->Contains(bodies[1]));
    EXPECT_TRUE(Registered(bodies[1])) << "it dissolves before it goes";
    RunRemoval();
    EXPECT_FALSE(Registered(second.Get())) << "removed from the registry after the dissolve";
    // One body over the limit costs one body, so the next oldest stays.
    EXPECT_TRUE(Registered(bodies[2]));
}

TEST_F(CircularCharacterDestroyingServiceTest, DeadBodiesCountAndOthersNeverEnter) {
    std::vector<CharacterContext*> bodies;
    for (int i = 0; i < 5; ++i) bodies.push_back(AiBody());
    // Death alone does not take the body out of the registry, so it keeps its place.
    bodies[0]->Health().ForceDeath();
    auto* head = GameObject::Create("Head")->AddComponent<Core::Entity::Head::HeadContext>();
    repository->AddGenericEntity<Core::Entity::Head::HeadContext>(head);
    auto* playerBody = GameObject::Create("PlayerBody")->AddComponent<CharacterContext>();
    auto* player =
        GameObject::Create("Player")->AddComponent<Core::Entity::Characters::Adapters::PlayerCharacterAdapter>();
    // Only the controller makes this a player's body; its type is the same as that of the AI
    // bodies. As in AiBody, it is set before the body is added.
    playerBody->CurrentAdapter = player;
    repository->AddGenericEntity<CharacterContext>(playerBody);
    EXPECT_EQ(cap->Count(), 5) << "the dead body counts; the head and the player's body do not";
    EXPECT_FALSE(cap->Contains(playerBody));
}

TEST_F(CircularCharacterDestroyingServiceTest, AGoneBodyRanksFirstWithoutBeingTouched) {
    auto* older = AiBody();
    auto* newer = AiBody();
    // The handles are made while both bodies live. The comparison must later work without reading
    // anything from the destroyed one.
    const CircularCharacterDestroyingService::EntityHandle gone(older), live(newer);
    // Destroyed at once and not at the end of the frame, so the first handle is already empty in
    // the next line.
    SceneManager::DestroyImmediate(&older->GetGameObject());
    EXPECT_LT(CircularCharacterDestroyingService::Comparison(gone, live), 0);
    EXPECT_GT(CircularCharacterDestroyingService::Comparison(live, gone), 0);
    // A body compared with itself must give 0, or sorting by this comparison would have no
    // consistent order.
    EXPECT_EQ(CircularCharacterDestroyingService::Comparison(live, live), 0);
}

TEST_F(CircularCharacterDestroyingServiceTest, ABodyDestroyedDuringTheDissolveIsNotRemovedTwice) {
    std::vector<CharacterContext*> bodies;
    // The twentieth body starts the removal of bodies[0], which is out of the cap's count but
    // still in the registry while it dissolves.
    for (int i = 0; i < 20; ++i) bodies.push_back(AiBody());
    ASSERT_FALSE(cap->Contains(bodies[0]));
    int removals = 0;
    // Subscribed after the bodies were added and the dissolve began, so the counter sees only the
    // removals that follow.
    auto sub = container->Resolve<Msg::ISubscriber<RepositoryEvent>>()->Subscribe([&](const RepositoryEvent& e) {
        if (e.EvtType == RepositoryEvent::EventType::Remove) ++removals;
    });
    bodies[0]->OnDestroyed(*repository);
    // The object goes while its dissolve is still under way, so the cap's delayed removal will
    // find no body.
    SceneManager::Destroy(&bodies[0]->GetGameObject());
    SceneManager::EndOfFrame();
    // Runs past the moment when the cap would have removed the body itself, which would have sent
    // a second event.
    RunRemoval();
    EXPECT_EQ(removals, 1) << "only the delete tool's removal";
}

} // namespace
