/*
 * Exercises the factories that turn a string key into a live object: AI characters and heads, the
 * player, pooled projectiles, throwables and inventory items. Tests that need special entries
 * change aiData or factoryData before Build, because the factories read and check their entries
 * while Build runs. Afterwards a factory is resolved by interface and asked for a key. Success is
 * judged by pose, links and registration; failure by a null result, the logged text and the
 * absence of stray objects.
 */
#include "game/Scripts/Core/Factory/WorldFixture.h"

#include "Scripts/Db/CharacterObjectData.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <functional>

namespace {

using namespace WorldFixture;
using Core::Factory::IAiCharacterFactory;
using Core::Factory::IAiHeadFactory;
using Core::Factory::IPlayerCharacterFactory;
using Core::Factory::IProjectileFactory;
using Core::Factory::IThrowableFactory;
using Core::Factory::ThrowableCreationData;
using Core::Projectile::ProjectileCreationData;

// Compares with tolerances because poses pass through float rotation maths; exact equality would
// fail on rounding. The position limit is a distance, the rotation limit an angle between the two
// quaternions.
bool SamePose(const Transform& t, const Vector3& position, const Quaternion& rotation) {
    return Math::Distance(t.Position(), position) < 1e-4f && Math::Angle(t.Rotation(), rotation) < 1e-2f;
}

// ---- AI character and AI head factories ---------------------------------------------------------

class AiFactoriesTest : public WorldTest {};

TEST_F(AiFactoriesTest, ACharacterFacesTheLookRotationWhileItsBodyIsMadeUnrotated) {
    Build();
    const Vector3 position(5, 0, 5);
    const Quaternion look = Math::Euler(0, 135, 0);
    AiCharacterAdapter* controller = Get<IAiCharacterFactory>()->CreateObject("body", position, look);
    ASSERT_NE(controller, nullptr);
    CharacterContext* made = controller->CurrentContext();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(SamePose(controller->GetTransform(), position, look));
    // Controller and body deliberately differ in rotation: the controller carries the 135 degree
    // look while the body stays at identity. Passing the look on to the body as well would break
    // this line.
    EXPECT_TRUE(SamePose(made->GetTransform(), position, Math::Identity()));
    EXPECT_EQ(controller->GetTransform().Parent(), nullptr) << "the controller is made at the scene root";
    // The link runs both ways: the controller knows its context, and the context names its adapter
    // and is flagged as occupied. Code that changes one side has to keep the other in step.
    EXPECT_EQ(made->CurrentAdapter.Get(), controller);
    EXPECT_TRUE(made->IsOcupiedByAdapter);
    // ContextChanged is null until Init has run, so these tests use it as the sign of an
    // initialised controller.
    ASSERT_NE(controller->ContextChanged(), nullptr) << "Init ran";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].EntityType, std::type_index(typeid(CharacterContext)));
    EXPECT_EQ(events[0].EntityContext.Get(), made);
    EXPECT_EQ(events[0].EvtType, RepositoryEvent::EventType::Add);
    // The registry already holds the prewarmed projectiles at this point, so the count in the
    // event is not the size of the whole registry.
    EXPECT_EQ(events[0].CurrentCount, 1) << "the first AI body of a scene";
    EXPECT_TRUE(Repository().GetGenericEntities<CharacterContext>().Contains(made));
}

TEST_F(AiFactoriesTest, AHeadTakesTheRotationAndHangsUnderItsController) {
    Build();
    const Vector3 position(-3, 2, 1);
    const Quaternion look = Math::Euler(0, -60, 0);
    // Create returns a more general type, hence the cast. A null result stays null through
    // dynamic_cast, so the assertion below covers both a failed creation and a wrong class.
    auto* controller = dynamic_cast<AiHeadAdapter*>(Get<IAiHeadFactory>()->Create("head", position, look));
    ASSERT_NE(controller, nullptr);
    HeadContext* made = controller->CurrentContext();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(SamePose(controller->GetTransform(), position, look));
    EXPECT_TRUE(SamePose(made->GetTransform(), position, look));
    // Unlike a character's body, the head is a child of its controller and shares its pose, so
    // moving or turning the controller carries the head along.
    EXPECT_EQ(made->GetTransform().Parent(), &controller->GetTransform());
    EXPECT_EQ(made->Adapter(), controller);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].EntityType, std::type_index(typeid(HeadContext)));
    EXPECT_EQ(events[0].CurrentCount, 1);
}

TEST_F(AiFactoriesTest, KeyOnlyOverloads) {
    Build();
    EXPECT_EQ(Get<IAiHeadFactory>()->Create("head"), nullptr) << "a head is only made at a pose";
    EXPECT_EQ(CountObjectsNamed("HeadController"), 0);
    AiCharacterAdapter* atOrigin = Get<IAiCharacterFactory>()->CreateObject("body");
    ASSERT_NE(atOrigin, nullptr);
    EXPECT_TRUE(SamePose(atOrigin->GetTransform(), Vector3(0), Math::Identity()));
    EXPECT_NE(Get<IAiCharacterFactory>()->Create("body"), nullptr);
}

TEST_F(AiFactoriesTest, UnknownKeysLogAndMakeNothing) {
    Build();
    LogCapture log;
    EXPECT_EQ(Get<IAiCharacterFactory>()->CreateObject("ghost", Vector3(0), Math::Identity()), nullptr);
    EXPECT_EQ(Get<IAiHeadFactory>()->Create("ghost", Vector3(0), Math::Identity()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The text is matched as written, so this string and the factory's message have to change
    // together.
    EXPECT_TRUE(log.Contains("Ai factory dosen't contains ghost", LogLevel::Error));
    EXPECT_TRUE(events.empty());
}

TEST_F(AiFactoriesTest, DuplicateIdsLogAndTheFirstWins) {
    // "crate" is a new key and draws no complaint, while "body" and "head" are already in the
    // fixture's data. The capture must exist before Build, since duplicates are reported there.
    aiData->CharacterEntries.push_back({aiController, "crate"});
    aiData->CharacterEntries.push_back({aiController, "body"});
    aiData->HeadEntries.push_back({headController, "head"});
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("AI Factory already contains char with id body", LogLevel::Error));
    EXPECT_TRUE(log.Contains("AI Factory already contains char with id head", LogLevel::Error));
    EXPECT_NE(Get<IAiCharacterFactory>()->CreateObject("body"), nullptr);
}

TEST_F(AiFactoriesTest, ABodyOfTheWrongClassIsDiscardedWithNoController) {
    // The AI character's key, the head's key and the player's key all name a plain prop; nothing
    // may stay behind.
    aiData->CharacterEntries = {{aiController, "crate"}};
    // The lists are replaced, not extended, so "crate" is the sole key of both AI factories. For
    // the player the prop is entered as a Character, which gets it past the entry type check and
    // leaves the class of the made object as the reason for refusal.
    aiData->HeadEntries = {{headController, "crate"}};
    factoryData->Entries.push_back({"prop_as_body", crate, EntityType::Character});
    Build();
    struct Case {
        const char* name;
        // Returning void* lets three factories with different controller types share one table;
        // the result is compared with null and not used otherwise.
        std::function<void*()> create;
        const char* controllerName;
    };
    const Case cases[] = {
        {"ai character",
         [&]() -> void* { return Get<IAiCharacterFactory>()->CreateObject("crate", Vector3(1), Math::Identity()); },
         "AiController"},
        {"ai head", [&]() -> void* { return Get<IAiHeadFactory>()->Create("crate", Vector3(1), Math::Identity()); },
         "HeadController"},
        {"player", [&]() -> void* { return Get<IPlayerCharacterFactory>()->CreateObject("prop_as_body"); },
         "PlayerController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Taken anew for each case, after the previous one has ended its frame, so the comparison
        // covers this creation alone.
        const auto entities = Repository().EntityContexts().Count();
        EXPECT_EQ(c.create(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(CountObjectsNamed(c.controllerName), 0) << "no controller is left";
        EXPECT_EQ(CountObjectsNamed("Crate(Clone)"), 0) << "the stray prop is being destroyed";
        EXPECT_EQ(Repository().EntityContexts().Count(), entities) << "and the registry forgot it";
        // Ends the frame between cases, so that an object still being destroyed is not carried
        // into the next case.
        EndFrame();
    }
    EXPECT_TRUE(events.empty());
}

// ---- player character factory -------------------------------------------------------------------

class PlayerFactoryTest : public WorldTest {};

TEST_F(PlayerFactoryTest, TheControllerOnlyIsPlacedBoundToCameraAndInputAndInitialised) {
    Build();
    const Vector3 position(0, 0.1f, 4);
    const Quaternion rotation = Math::Euler(0, 45, 0);
    PlayerCharacterAdapter* controller = Get<IPlayerCharacterFactory>()->CreatePlayerAdapterOnly(position, rotation);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(SamePose(controller->GetTransform(), position, rotation));
    EXPECT_EQ(controller->MainCameraTransform(), camera->Brain.Get());
    EXPECT_EQ(controller->InputDto(), input->Record) << "the provider's one record, shared";
    EXPECT_NE(controller->ContextChanged(), nullptr);
    // This path makes no body, so there is no context and no repository event, yet the controller
    // is already initialised. CreateObject, tested next, does the reverse.
    EXPECT_EQ(controller->CurrentContext(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerFactoryTest, ABodyOfACharacterKeyIsBoundButTheControllerIsNotInitialised) {
    Build();
    PlayerCharacterAdapter* controller = Get<IPlayerCharacterFactory>()->CreateObject("body", Vector3(2, 0, 0));
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->CurrentContext(), nullptr);
    EXPECT_TRUE(SamePose(controller->CurrentContext()->GetTransform(), Vector3(2, 0, 0), Math::Identity()));
    EXPECT_TRUE(SamePose(controller->GetTransform(), Vector3(0), Math::Identity()))
        << "the controller keeps its own pose";
    EXPECT_EQ(controller->MainCameraTransform(), camera->Brain.Get());
    EXPECT_EQ(controller->InputDto(), input->Record);
    // The body is bound but Init has not run, so there is no ContextChanged to subscribe to yet.
    // Code that obtains a controller through CreateObject must not rely on it before initialising.
    EXPECT_EQ(controller->ContextChanged(), nullptr);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].EntityType, std::type_index(typeid(CharacterContext)));
}

TEST_F(PlayerFactoryTest, OnlyCharacterEntriesAreTakenAndDuplicatesAreLogged) {
    factoryData->Entries.push_back({"body", body, EntityType::Character});
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("AI Factory already contains char with id body", LogLevel::Error));
    // Cleared so that the next check can match only what the "crate" request logs, not the
    // messages from Build. The key does exist in the factory data, but its entry is not of the
    // Character type.
    log.Clear();
    EXPECT_EQ(Get<IPlayerCharacterFactory>()->CreateObject("crate"), nullptr);
    EXPECT_TRUE(log.Contains("Ai factory dosen't contains crate", LogLevel::Error));
    EXPECT_EQ(CountObjectsNamed("Crate(Clone)"), 0);
}

// ---- projectile factory and pools ---------------------------------------------------------------

class ProjectileFactoryTest : public WorldTest {
protected:
    Core::Factory::ProjectileFactory& Factory() {
        // PoolOf is reached through the concrete class. The cast is unchecked, so
        // IProjectileFactory has to stay bound to ProjectileFactory for these tests to be valid.
        return static_cast<Core::Factory::ProjectileFactory&>(*Get<IProjectileFactory>());
    }
};

TEST_F(ProjectileFactoryTest, FifteenRegisteredInactiveInstancesArePrewarmedPerKey) {
    Build();
    auto* pool = Factory().PoolOf("bullet");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 15u);
    int inactive = 0;
    int registered = 0;
    // The argument true includes inactive objects; without it the search would miss the prewarmed
    // instances, which are all switched off. Fifteen in total also means that "bullet" is the one
    // projectile key in the fixture.
    for (auto* made : SceneManager::FindObjectsOfType<ProbeProjectile>(true)) {
        if (!made->GetGameObject().ActiveSelf()) ++inactive;
        if (Repository().EntityContexts().Contains(made)) ++registered;
        EXPECT_EQ(made->GetTransform().Parent()->GetGameObject().Name(), "--- Object Holder ---");
    }
    EXPECT_EQ(inactive, 15);
    EXPECT_EQ(registered, 15);
}

TEST_F(ProjectileFactoryTest, ARentIsActivePlacedPooledAndToldAndComesBackForReuse) {
    Build();
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Math::Euler(10, 20, 0);
    auto* shot = dynamic_cast<ProbeProjectile*>(Get<IProjectileFactory>()->CreateObject("bullet", position, rotation));
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->GetGameObject().ActiveSelf());
    EXPECT_TRUE(SamePose(shot->GetTransform(), position, rotation));
    EXPECT_EQ(shot->Rents, 1);
    ASSERT_EQ(shot->Pool(), Factory().PoolOf("bullet"));
    // Renting takes the instance out of the pool, 15 - 1 = 14, and Return puts it back. The
    // projectile carries a pointer to its pool, so it can be returned without asking the factory.
    EXPECT_EQ(shot->Pool()->Count(), 14u);

    shot->Pool()->Return(shot);
    EXPECT_FALSE(shot->GetGameObject().ActiveSelf());
    EXPECT_EQ(Factory().PoolOf("bullet")->Count(), 15u);
}

TEST_F(ProjectileFactoryTest, AnEmptyPoolMakesANewRegisteredProjectile) {
    Build();
    for (int i = 0; i < 15; ++i) ASSERT_NE(Get<IProjectileFactory>()->CreateObject("bullet"), nullptr);
    // Counted after the loop has emptied the pool, so the sixteenth request is the one that adds
    // an entity. The new projectile gets the same rent notice as a pooled one, hence Rents is 1.
    const auto entities = Repository().EntityContexts().Count();
    auto* extra = dynamic_cast<ProbeProjectile*>(Get<IProjectileFactory>()->CreateObject("bullet"));
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->GetGameObject().ActiveSelf());
    EXPECT_EQ(extra->Rents, 1);
    EXPECT_EQ(Repository().EntityContexts().Count(), entities + 1);
}

TEST_F(ProjectileFactoryTest, ADestroyedPooledInstanceIsSkipped) {
    Build();
    auto* pool = Factory().PoolOf("bullet");
    auto* first = Get<IProjectileFactory>()->CreateObject("bullet");
    pool->Return(first);
    // Every stored instance but the one just returned (at the back) is destroyed.
    for (auto* made : SceneManager::FindObjectsOfType<ProbeProjectile>(true))
        if (made != first) SceneManager::DestroyImmediate(&made->GetGameObject());
    // The pool still stores 14 destroyed instances ahead of the returned one. The request has to
    // pass over all of them and hand out the survivor; returning the front entry unchecked would
    // give a dead object.
    EXPECT_EQ(Get<IProjectileFactory>()->CreateObject("bullet"), first);
}

TEST_F(ProjectileFactoryTest, CreationDataSetsOwnerPositionAndTheRotationAlongTheDirection) {
    Build();
    EntityContext* shooter = Objects().CreateObject("crate");
    struct Case {
        Vector3 direction;
        Quaternion expected;
    };
    // Only the heading matters, not the length: (3, 0, 0) gives the same rotation as (1, 0, 0). A
    // direction too short to normalise has no heading and falls back to identity, so a projectile
    // is still made.
    const Case cases[] = {
        {Vector3(0, 0, 2), Math::Identity()},
        {Vector3(3, 0, 0), Math::LookRotation(Vector3(1, 0, 0))},
        {Vector3(0, -1, 1), Math::LookRotation(Math::Normalize(Vector3(0, -1, 1)))},
        {Vector3(1e-5f, 0, 0), Math::Identity()}, // not above 1e-5: the zero vector
        {Vector3(0), Math::Identity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        ProjectileCreationData data(Vector3(4, 5, 6), c.direction, 30, shooter, "bullet", 2, Vector3(0));
        auto* shot = Get<IProjectileFactory>()->CreateObject(data);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(SamePose(shot->GetTransform(), Vector3(4, 5, 6), c.expected));
        EXPECT_EQ(shot->Owner(), shooter);
    }
}

TEST_F(ProjectileFactoryTest, AnEntryThatMakesNoProjectileIsSkippedAndItsStrayDestroyed) {
    factoryData->Entries.push_back({"not_a_bullet", crate, EntityType::Projectile});
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("not_a_bullet", LogLevel::Error));
    EXPECT_EQ(Factory().PoolOf("not_a_bullet"), nullptr);
    EXPECT_EQ(CountObjectsNamed("Crate(Clone)"), 0);
    // The prop was an entity too, so destroying it is not enough: it must also leave the registry.
    // With nothing else created, every remaining entry has to be a projectile.
    for (EntityContext* e : Repository().EntityContexts()) EXPECT_NE(dynamic_cast<ProbeProjectile*>(e), nullptr);
    log.Clear();
    EXPECT_EQ(Get<IProjectileFactory>()->CreateObject("not_a_bullet"), nullptr);
    EXPECT_TRUE(log.Contains("Factory dosen't contais not_a_bullet object!", LogLevel::Error));
    EXPECT_NE(Factory().PoolOf("bullet"), nullptr) << "the other keys are served";
}

TEST_F(ProjectileFactoryTest, UnknownAndDuplicateKeysLog) {
    factoryData->Entries.push_back({"bullet", bullet, EntityType::Projectile});
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("Factory already contains bullet!", LogLevel::Error));
    // A duplicate entry is refused before it is prewarmed; filling the pool again would give 30.
    EXPECT_EQ(Factory().PoolOf("bullet")->Count(), 15u);
    EXPECT_EQ(Get<IProjectileFactory>()->CreateObject("crate"), nullptr) << "only Projectile entries are pooled";
    EXPECT_TRUE(log.Contains("Factory dosen't contais crate object!", LogLevel::Error));
}

// ---- throwable factory --------------------------------------------------------------------------

class ThrowableFactoryTest : public WorldTest {};

TEST_F(ThrowableFactoryTest, StartVelocityUsesTheDirectionAsGiven) {
    // Velocity is direction times speed plus the extra vector: (0, 0, 2) * 5 + (0, 1, 0) = (0, 1,
    // 10). Normalising the direction first would give z = 5.
    ThrowableCreationData data(Vector3(0), Vector3(0, 0, 2), 5, nullptr, "grenade", Vector3(0, 1, 0));
    const Vector3 v = data.StartVelocity();
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 1);
    EXPECT_FLOAT_EQ(v.z, 10);
}

TEST_F(ThrowableFactoryTest, CreationDataPlacesTheThrowableAlongItsDirectionOwnedByTheThrower) {
    Build();
    EntityContext* thrower = Objects().CreateObject("crate");
    ThrowableCreationData data(Vector3(1, 1, 1), Vector3(0, 0, -4), 5, thrower, "grenade", Vector3(0));
    auto* thrown = Get<IThrowableFactory>()->CreateObject(data);
    ASSERT_NE(thrown, nullptr);
    // For the rotation the direction is normalised, (0, 0, -4) to (0, 0, -1), although its length
    // does count in StartVelocity.
    EXPECT_TRUE(SamePose(thrown->GetTransform(), Vector3(1, 1, 1), Math::LookRotation(Vector3(0, 0, -1))));
    EXPECT_EQ(thrown->Owner(), thrower);
    EXPECT_TRUE(Repository().EntityContexts().Contains(thrown));

    // A zero direction is valid input: the throwable is still made, with identity rotation,
    // because there is no heading to look along.
    ThrowableCreationData still(Vector3(0), Vector3(0), 5, thrower, "grenade", Vector3(0));
    auto* dropped = Get<IThrowableFactory>()->CreateObject(still);
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(SamePose(dropped->GetTransform(), Vector3(0), Math::Identity()));
}

TEST_F(ThrowableFactoryTest, KeysOutsideTheThrowableTableOrOfAnotherClassGiveNothing) {
    factoryData->Entries.push_back({"prop_throwable", crate, EntityType::Throwable});
    Build();
    LogCapture log;
    EXPECT_EQ(Get<IThrowableFactory>()->CreateObject("crate"), nullptr);
    EXPECT_TRUE(log.Contains("Factory dosen't contais crate object!", LogLevel::Error));
    EXPECT_EQ(CountObjectsNamed("Crate(Clone)"), 0);
    // This key is in the throwable table, so the request gets past the lookup and fails on the
    // class of the made object. The "crate" request above is stopped at the lookup.
    EXPECT_EQ(Get<IThrowableFactory>()->CreateObject("prop_throwable"), nullptr);
}

// ---- inventory item factory ---------------------------------------------------------------------

class InventoryItemsFactoryTest : public WorldTest {};

TEST_F(InventoryItemsFactoryTest, AnItemIsMadeUnderItsParentWithItsRecordValuesAndAUidButNotRegistered) {
    Build();
    EntityContext* holder = Objects().CreateObject("body");
    GameObject* hand = GameObject::Create("Hand");
    for (bool requireInject : {false, true}) {
        SCOPED_TRACE(requireInject);
        // The flag sits on the shared knife template and is read when an item is made, so it must
        // be set before Create. The loop value also serves as the savable argument, so both
        // settings are tried off and on.
        knife->RequireInject = requireInject;
        // The item is expected to get this value plus one, so nothing else may take a uid between
        // this call and Create.
        const auto uidBefore = Core::Factory::ObjectFactory::GetNextUid();
        auto* item = dynamic_cast<ProbeItem*>(Get<Core::Factory::IInventoryItemsFactory>()->Create(
            "knife", hand->transform(), holder, "knife_01", requireInject));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetTransform().Parent(), hand->transform());
        EXPECT_EQ(item->GetGameObject().Name(), "Knife(Clone)");
        EXPECT_EQ(item->ItemId, "knife_01");
        EXPECT_EQ(item->Savable, requireInject);
        EXPECT_EQ(item->Owner(), holder);
        EXPECT_EQ(item->Uid(), uidBefore + 1);
        EXPECT_EQ(item->UidInOnCreated, item->Uid()) << "the uid is assigned before Created";
        EXPECT_EQ(item->Injections, requireInject ? 1 : 0);
        // In contrast to throwables and projectiles, an inventory item stays out of the registry;
        // it is reached through its parent and owner.
        EXPECT_FALSE(Repository().EntityContexts().Contains(item));
    }
}

TEST_F(InventoryItemsFactoryTest, AnUnknownKeyOrAnEntryThatIsNoItemLogs) {
    factoryData->Entries.push_back({"crate_item", crate, EntityType::InventoryItem});
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("crate_item", LogLevel::Error));
    // The bad entry is reported during Build and dropped, so a later request for "crate_item"
    // fails just like "spoon", which was never entered. Clearing the log separates the two stages.
    log.Clear();
    auto& factory = *Get<Core::Factory::IInventoryItemsFactory>();
    EXPECT_EQ(factory.Create("crate_item", nullptr, nullptr, "x", false), nullptr);
    EXPECT_EQ(factory.Create("spoon", nullptr, nullptr, "x", false), nullptr);
    EXPECT_TRUE(log.Contains("Factory dosen't contais spoon object!", LogLevel::Error));
}

} // namespace
