/*
 * Checks the link between controllers and the bodies or heads they drive, from binding to removal.
 * A controller is first initialised, which creates its change stream, then given a context; the
 * two then point at each other and the stream announces the new context. Removing a body runs the
 * link backwards: the controller is told while it still sees the body, then loses it and announces
 * null. The fixture's subscriptions collect those announcements so that their order and number can
 * be compared.
 */
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/GameTypes.h"

#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;
using Core::Entity::Head::AiHeadAdapter;
using Core::Entity::Head::HeadContext;

/// Records when the base tells it of its body's removal.
class RecordingAdapter : public AiCharacterAdapter {
public:
    // Stores what the controller still sees at the moment of the call. Null here would mean the
    // link had been cut before the controller could clean up.
    void BeforeDestroy() override { contextAtBeforeDestroy = CurrentContext(); }
    CharacterContext* contextAtBeforeDestroy = nullptr;
};

class EntityAdaptersTest : public EngineTest {
protected:
    void SetUp() override { Game::RegisterTypes(); }
    template <class T>
    T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    /// Subscribes to the controller's ContextChanged and returns what it was executed with.
    template <class A>
    std::shared_ptr<std::vector<decltype(std::declval<A>().CurrentContext())>> Watch(A& adapter) {
        // The list is shared between the callback and the test, so it stays valid whichever of the
        // two lets go first.
        auto seen = std::make_shared<std::vector<decltype(std::declval<A>().CurrentContext())>>();
        // Needs an initialised controller, as the stream is null before `Init`. Null contexts are
        // recorded too, which is how an unbinding shows up.
        subscriptions.push_back(adapter.ContextChanged()->Subscribe([seen](auto* c) { seen->push_back(c); }));
        return seen;
    }

    // Keeps the subscription handles for the length of the test.
    std::vector<Rx::DisposablePtr> subscriptions;
};

TEST_F(EntityAdaptersTest, ABodyIsBoundOnceASecondControllerIsRefused) {
    auto* body = Make<CharacterContext>("Body");
    auto* first = Make<AiCharacterAdapter>("First");
    auto* second = Make<AiCharacterAdapter>("Second");
    first->Init();
    second->Init();
    auto announced = Watch(*second);
    first->SetEntityContext(body);
    LogCapture log;
    second->SetEntityContext(body);
    // The message names the refused controller first and then the body, each by its object name.
    EXPECT_TRUE(log.Contains("Try add adapter on ocupied context Second[Adapter] Body[Context]", LogLevel::Error));
    EXPECT_EQ(body->Adapter(), first);
    EXPECT_EQ(second->CurrentContext(), nullptr);
    EXPECT_TRUE(announced->empty()) << "a refused binding is not announced";
}

TEST_F(EntityAdaptersTest, AnAiBindingIsAnnouncedAndTheBodysRemovalUnbindsTheController) {
    Core::Entity::Repository::EntityRepository repository(
        std::make_shared<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>());
    auto* body = Make<CharacterContext>("Body");
    auto* controller = Make<RecordingAdapter>("Controller");
    controller->Init();
    auto announced = Watch(*controller);
    controller->SetEntityContext(body);
    // Registers the body first, since `OnDestroyed` is handed this repository to take it out
    // again.
    repository.AddGenericEntity(body);
    EXPECT_EQ(*announced, (std::vector<CharacterContext*>{body}));

    body->OnDestroyed(repository);
    EXPECT_EQ(controller->contextAtBeforeDestroy, body) << "BeforeDestroy still sees the body";
    EXPECT_EQ(controller->CurrentContext(), nullptr);
    // Exactly two announcements in this order: the binding, then null for the removal.
    EXPECT_EQ(*announced, (std::vector<CharacterContext*>{body, nullptr}));
}

TEST_F(EntityAdaptersTest, AHeadIsLinkedBothWaysAndHangsUnderItsControllerKeepingItsPose) {
    auto* head = Make<HeadContext>("Head");
    head->GetTransform().SetPositionAndRotation(Vector3(1, 2, 3), Math::Euler(0, 40, 0));
    auto* controller = Make<AiHeadAdapter>("Controller");
    // The controller gets a different position and heading on purpose. If the head kept its local
    // pose when it is parented, its world pose would change and the two checks at the end would
    // fail.
    controller->GetTransform().SetPositionAndRotation(Vector3(-5, 0, 0), Math::Euler(0, -90, 0));
    controller->Init();
    controller->SetEntityContext(head);
    EXPECT_EQ(controller->CurrentContext(), head);
    EXPECT_EQ(head->Adapter(), controller);
    EXPECT_EQ(head->GetTransform().Parent(), &controller->GetTransform());
    // World values are compared with a small tolerance, because re-parenting recomputes the local
    // pose and brings rounding with it.
    EXPECT_NEAR(Math::Distance(head->GetTransform().Position(), Vector3(1, 2, 3)), 0, 1e-4);
    EXPECT_NEAR(Math::Angle(head->GetTransform().Rotation(), Math::Euler(0, 40, 0)), 0, 1e-2);
}

TEST_F(EntityAdaptersTest, ContextChangedEndsWithTheControllersObject) {
    auto* controller = Make<AiCharacterAdapter>("Controller");
    EXPECT_EQ(controller->ContextChanged(), nullptr) << "made by Init";
    controller->Init();
    bool completed = false;
    // Only the completion callback sets the flag, so an error or a last null announcement cannot
    // pass for a proper end of the stream.
    subscriptions.push_back(controller->ContextChanged()->AsObservable().Subscribe(
        [](CharacterContext*) {}, [](const std::exception_ptr&) {}, [&] { completed = true; }));
    // Destroys at once, so the completion can be checked without running a frame.
    SceneManager::DestroyImmediate(&controller->GetGameObject());
    EXPECT_TRUE(completed);
}

} // namespace
