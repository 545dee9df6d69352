/*
 * Tests the entity repository, which keeps one set of entities per type and another of all
 * entities, and publishes changes of the typed sets on a message broker. The fixture subscribes a
 * recorder to that broker before a test body runs, so a test changes the repository and then
 * compares the recorded events, in order, with an expected list. Collections read from the
 * repository are live views: one taken early shows later additions and removals. The later tests
 * change a set while it is being walked, or free a member's object behind the repository's back.
 */
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/EntityContext.h"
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

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Engine;
using Core::Entity::EntityContext;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::Head::HeadContext;
using Core::Entity::Repository::EntityRepository;
using Core::Entity::Repository::RepositoryEvent;
using EventType = RepositoryEvent::EventType;

class EntityRepositoryTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        // This recorder subscribes before any handler a test adds. The nested-walk test depends on
        // that: the addition of A is recorded ahead of the events its own handler causes.
        recording = broker->Subscribe([this](const RepositoryEvent& e) { events.push_back(e); });
    }

    template <class T>
    T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    /// (type, entity, kind, count) of each recorded event, compared as a whole.
    struct Seen {
        // A type_index has no default constructor, so a Seen has to be built with its type, as the
        // braced lists in the tests do.
        std::type_index Type;
        // Compared by address, so two entities with the same name still differ.
        EntityContext* Entity;
        EventType Kind;
        int Count;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> SeenEvents() const {
        std::vector<Seen> out;
        // The entity is resolved from the event's handle here, when the test compares, and not at
        // the moment of publication.
        for (auto& e : events) out.push_back({e.EntityType, e.EntityContext.Get(), e.EvtType, e.CurrentCount});
        return out;
    }

    std::shared_ptr<Msg::MessageBroker<RepositoryEvent>> broker =
        std::make_shared<Msg::MessageBroker<RepositoryEvent>>();
    // Members are built in declaration order, so the broker has to stay above the repository that
    // is constructed from it.
    EntityRepository repository{broker};
    Msg::Subscription recording;
    std::vector<RepositoryEvent> events;
    // The type an event is expected to carry; it tells apart changes to the two typed sets.
    const std::type_index characters = typeid(CharacterContext);
    const std::type_index heads = typeid(HeadContext);
};

TEST_F(EntityRepositoryTest, EveryAdditionPublishesTheSetSizeAfterItDuplicatesIncluded) {
    auto* a = Make<CharacterContext>("A");
    auto* b = Make<CharacterContext>("B");
    repository.AddGenericEntity(a);
    repository.AddGenericEntity(b);
    // A is already in the set, so the size stays 2, yet a third event goes out with that unchanged
    // size.
    repository.AddGenericEntity(a);
    EXPECT_EQ(SeenEvents(), (std::vector<Seen>{{characters, a, EventType::Add, 1},
                                               {characters, b, EventType::Add, 2},
                                               {characters, a, EventType::Add, 2}}));
    // The set holds A once and keeps the order of first insertion.
    EXPECT_EQ(repository.GetGenericEntities<CharacterContext>().ToVector(), (std::vector<CharacterContext*>{a, b}));
}

TEST_F(EntityRepositoryTest, RemovingABodyTwicePublishesRemoveTwiceWithTheSameCount) {
    auto* a = Make<CharacterContext>("A");
    auto* b = Make<CharacterContext>("B");
    repository.AddGenericEntity(a);
    repository.AddGenericEntity(b);
    // Drops the two Add events so that the comparison below covers the removals alone.
    events.clear();
    repository.RemoveGenericEntity(a);
    // A is gone by now. B is still there, so this second event reports 1 again.
    repository.RemoveGenericEntity(a);
    EXPECT_EQ(SeenEvents(),
              (std::vector<Seen>{{characters, a, EventType::Remove, 1}, {characters, a, EventType::Remove, 1}}));
}

TEST_F(EntityRepositoryTest, RemovalFromATypeNeverAddedNorReadLogsAndPublishesNothing) {
    auto* h = Make<HeadContext>("H");
    LogCapture log;
    repository.RemoveGenericEntity(h);
    EXPECT_TRUE(log.Contains("None Hashset as HeadContext", LogLevel::Error));
    // With no set for the type there is no size to report, so the failed removal shows up in the
    // log alone.
    EXPECT_TRUE(events.empty());

    // Once read, the set exists: removing an absent head changes nothing but is still published.
    auto live = repository.GetGenericEntities<HeadContext>();
    // Forgets the error of the first removal; otherwise the zero count below could not hold.
    log.Clear();
    repository.RemoveGenericEntity(h);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(SeenEvents(), (std::vector<Seen>{{heads, h, EventType::Remove, 0}}));
}

TEST_F(EntityRepositoryTest, ACollectionReadBeforeAnyHeadSeesEveryLaterChange) {
    // Reading creates the empty set for heads. The same view is used to the end of the test
    // without being read again.
    auto live = repository.GetGenericEntities<HeadContext>();
    EXPECT_TRUE(live.Empty());
    auto* h1 = Make<HeadContext>("H1");
    auto* h2 = Make<HeadContext>("H2");
    repository.AddGenericEntity(h1);
    repository.AddGenericEntity(h2);
    EXPECT_EQ(live.ToVector(), (std::vector<HeadContext*>{h1, h2}));
    repository.RemoveGenericEntity(h1);
    EXPECT_EQ(live.ToVector(), (std::vector<HeadContext*>{h2}));
    EXPECT_EQ(live.Count(), 1u);
    EXPECT_TRUE(repository.GetGenericEntities<CharacterContext>().Empty()) << "each type has its own set";
}

TEST_F(EntityRepositoryTest, TheSetOfAllEntitiesPublishesNothing) {
    auto* prop = Make<EntityContext>("Prop");
    auto* body = Make<CharacterContext>("Body");
    repository.AddEntity(prop);
    repository.AddEntity(body);
    // The second addition of the prop neither repeats it nor moves it behind the body.
    repository.AddEntity(prop);
    EXPECT_EQ(repository.EntityContexts().ToVector(), (std::vector<EntityContext*>{prop, body}));
    repository.RemoveEntity(prop);
    repository.RemoveEntity(prop);
    EXPECT_EQ(repository.EntityContexts().ToVector(), (std::vector<EntityContext*>{body}));
    EXPECT_TRUE(events.empty());
}

TEST_F(EntityRepositoryTest, AHandlerThatAddsAndRemovesDuringAWalkLeavesTheWalkAndTheCountsConsistent) {
    auto* a = Make<CharacterContext>("A");
    auto* b = Make<CharacterContext>("B");
    auto* c = Make<CharacterContext>("C");
    auto live = repository.GetGenericEntities<CharacterContext>();
    std::vector<CharacterContext*> walked;
    // On the addition of A, the handler walks the set and, while walking, swaps A for B and C.
    auto handler = broker->Subscribe([&](const RepositoryEvent& e) {
        // The additions of B and C below re-enter this handler while the outer walk is still
        // running, and so does the removal of A. They return here; without this test the handler
        // would start a walk inside the walk.
        if (e.EvtType != EventType::Add || e.EntityContext.Get() != a) return;
        // The set holds just A when the walk begins, so the body runs once and the published sizes
        // go 1, 0, 1, 2.
        for (CharacterContext* member : live) {
            walked.push_back(member);
            repository.RemoveGenericEntity(a);
            repository.AddGenericEntity(b);
            repository.AddGenericEntity(c);
        }
    });
    repository.AddGenericEntity(a);
    EXPECT_EQ(walked, (std::vector<CharacterContext*>{a})) << "the walk sees the set as it began";
    EXPECT_EQ(SeenEvents(), (std::vector<Seen>{{characters, a, EventType::Add, 1},
                                               {characters, a, EventType::Remove, 0},
                                               {characters, b, EventType::Add, 1},
                                               {characters, c, EventType::Add, 2}}));
    // The view taken before the first addition shows the final set, although the walk over it did
    // not see B and C.
    EXPECT_EQ(live.ToVector(), (std::vector<CharacterContext*>{b, c}));
}

TEST_F(EntityRepositoryTest, RemovingEveryMemberWhileWalkingStillVisitsEachOnce) {
    std::vector<CharacterContext*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(Make<CharacterContext>("M" + std::to_string(i)));
        repository.AddGenericEntity(made.back());
    }
    std::vector<CharacterContext*> walked;
    // Each pass removes the member just visited. A walk by index over the shrinking set would
    // visit M0, then M2, and end there, because a removal shifts the rest down; all four are
    // expected.
    for (CharacterContext* member : repository.GetGenericEntities<CharacterContext>()) {
        walked.push_back(member);
        repository.RemoveGenericEntity(member);
    }
    EXPECT_EQ(walked, made);
    EXPECT_TRUE(repository.GetGenericEntities<CharacterContext>().Empty());
}

TEST_F(EntityRepositoryTest, AMemberWhoseObjectWasFreedIsSkippedNotDereferenced) {
    auto* a = Make<CharacterContext>("A");
    auto* b = Make<CharacterContext>("B");
    repository.AddGenericEntity(a);
    repository.AddGenericEntity(b);
    repository.AddEntity(a);
    // Frees the object without calling a removal on the repository, so both sets have to notice
    // the dead member themselves when they are read.
    SceneManager::DestroyImmediate(&a->GetGameObject());
    EXPECT_EQ(repository.GetGenericEntities<CharacterContext>().ToVector(), (std::vector<CharacterContext*>{b}));
    EXPECT_TRUE(repository.EntityContexts().ToVector().empty());
}

TEST_F(EntityRepositoryTest, ABodysRemovalTakesItOutOfBothSetsAndPublishes) {
    auto* body = Make<CharacterContext>("Body");
    repository.AddEntity(body);
    repository.AddGenericEntity(body);
    events.clear();
    // Called directly, so the object itself stays alive and its pointer can still be looked up
    // below.
    body->OnDestroyed(repository);
    EXPECT_FALSE(repository.EntityContexts().Contains(body));
    EXPECT_EQ(SeenEvents(), (std::vector<Seen>{{characters, body, EventType::Remove, 0}}));

    auto* head = Make<HeadContext>("Head");
    repository.AddEntity(head);
    repository.AddGenericEntity(head);
    events.clear();
    head->OnDestroyed(repository);
    EXPECT_FALSE(repository.EntityContexts().Contains(head));
    // The head leaves the set of heads; the event carries that type and the size 0 left behind.
    EXPECT_EQ(SeenEvents(), (std::vector<Seen>{{heads, head, EventType::Remove, 0}}));

    auto* prop = Make<EntityContext>("Prop");
    repository.AddEntity(prop);
    events.clear();
    prop->OnDestroyed(repository);
    EXPECT_FALSE(repository.EntityContexts().Contains(prop));
    // A plain entity was put in the set of all entities alone, so its removal publishes nothing.
    EXPECT_TRUE(events.empty());
}

} // namespace
