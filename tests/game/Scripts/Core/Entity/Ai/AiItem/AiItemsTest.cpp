// The AI items over weapons and their shared priority: cooldown (from the game clock's start and from
// each use's end), distance from the item's range, disabling; the firearm's and the throwable's quarter
// second; the spider thrower's aim; and the jet head's bomb drop.
#include "game/Scripts/Core/Entity/Head/HeadFixture.h"

#include "Scripts/Core/Entity/Ai/AiItem/AbstractAiItem.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemContextedData.h"
#include "Scripts/Core/Entity/Ai/AiItem/ShootingAiItemContext.h"
#include "Scripts/Core/Entity/Ai/AiItem/SpawnAiItemContext.h"
#include "Scripts/Core/Entity/Ai/AiItem/ThrowableAiItemContext.h"
#include "Scripts/Core/Entity/Head/AiJetHeadAdapter.h"
#include "Scripts/Core/Entity/Head/JetBombContext.h"
#include "Scripts/Core/Entity/Head/JetHeadContext.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableSpiderAdapter.h"
#include "Scripts/Core/Inventory/Items/Weapon/SimpleProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/SpawnLifeEntityWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"

namespace {

using namespace HeadFixture;
using Core::Entity::Ai::AiItem::AbstractAiItem;
using Core::Entity::Ai::AiItem::ShootingAiItemContext;
using Core::Entity::Ai::AiItem::SpawnAiItemContext;
using Core::Entity::Ai::AiItem::ThrowableAiItemContext;
using Core::Entity::Head::JetBombContext;
using Core::Entity::Head::JetHeadContext;
namespace Data = Core::Entity::Ai::AiItem::Data;
namespace Weapon = Core::Inventory::Items::Weapon;

/// Draws the middle of every range.
class MiddleRandom final : public Engine::IRandomSource {
public:
    // Whole-number draws give the lower bound, not the middle.
    int Range(int min, int) override { return min; }
    // A draw between 0 and 1 gives 0.5, which is the fixed random share in the expected
    // priorities.
    float Range(float min, float max) override { return (min + max) / 2; }
};

/// An item that does nothing when used.
class PlainItem final : public AbstractAiItem {
public:
    using AbstractAiItem::AbstractAiItem;

protected:
    // Use and EndUse then change nothing but the base class's own bookkeeping, which is what the
    // priority tests measure.
    void OnUse(const std::shared_ptr<IAiTarget>&) override {}
    void OnEnd(bool) override {}
};

// Base for the item tests: random draws are fixed and one scripted target is shared, which the
// tests move by writing its Point.
class AiItemsTest : public HeadTest {
protected:
    void SetUp() override {
        HeadTest::SetUp();
        Engine::Random::SetSource(std::make_shared<MiddleRandom>());
        // Five away from an owner at the origin, equal to the attack range the tests use, so a
        // test starts with no range miss.
        target->Point = {5, 0, 0};
    }
    void TearDown() override {
        // The source was installed through a static call and would otherwise stay in place for the
        // tests that follow.
        Engine::Random::SetSource(nullptr);
        HeadTest::TearDown();
    }
    // The asset is really a projectile weapon's, returned as its base type. The firearm test
    // relies on this when it casts the pointer back.
    static std::shared_ptr<Data::AiItemDataAsset> ItemData(float constPriority, float cooldown, float range) {
        auto asset = std::make_shared<Data::ProjectileWeaponAiItemContextedData>();
        asset->_constPriority = constPriority;
        asset->_cooldown = cooldown;
        asset->_attackRange = range;
        return asset;
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation would turn a quotient of 49.99 into
    // 49 frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / STEP + 0.5f), STEP); }

    std::shared_ptr<ScriptedTarget> target = std::make_shared<ScriptedTarget>();
};

// The sum is constant - |distance - range| - cooldown left + random share. At distance 5 that is
// 10 - 0 - 3 + 0.5 = 7.5. Distances 8 and 2 both miss the range by 3 and give 4.5, so being too
// near costs as much as being too far; at distance 0 the miss is 5 and the result 2.5.
TEST_F(AiItemsTest, PriorityIsConstantMinusRangeMissMinusCooldownLeftPlusRandomFromTheClocksStart) {
    EntityContext* owner = Prop(Vector3(0), 300);
    PlainItem item(ItemData(10, 3, 5), owner);
    // The first cooldown runs from zero on the game clock, so the figures below hold only if no
    // time has passed yet.
    ASSERT_NEAR(Engine::Time::GameTime(), 0, 1e-9);
    struct Case {
        Vector3 at;
        float expected;
    };
    // At the clock's start the whole cooldown of 3 is still to run; the random share is 0.5.
    for (const Case& c : {Case{{5, 0, 0}, 7.5f}, Case{{8, 0, 0}, 4.5f}, Case{{0, 0, 2}, 4.5f}, Case{{0, 0, 0}, 2.5f}}) {
        target->Point = c.at;
        EXPECT_NEAR(item.GetPriority(target), c.expected, 1e-4f) << c.at.x << "," << c.at.z;
    }
    target->Point = {5, 0, 0};
    Seconds(1);
    EXPECT_NEAR(item.GetPriority(target), 8.5f, 1e-3f) << "a second of the first cooldown has run";
    // Four seconds have now passed against a cooldown of three. What is left stops at 0, so the
    // priority stays at 10.5 and earns no bonus for waiting longer.
    Seconds(3);
    EXPECT_NEAR(item.GetPriority(target), 10.5f, 1e-3f) << "no cooldown left";

    item.Use(target);
    EXPECT_NEAR(item.GetPriority(target), 10.5f, 1e-3f) << "the cooldown starts at the end of a use";
    // The full cooldown of 3 is due again from here: 10 - 3 + 0.5 = 7.5, and 9.0 once half of it
    // has run.
    item.EndUse(true);
    EXPECT_NEAR(item.GetPriority(target), 7.5f, 1e-3f);
    Seconds(1.5f);
    EXPECT_NEAR(item.GetPriority(target), 9.0f, 1e-3f);
}

TEST_F(AiItemsTest, ADisabledItemScoresTheDisabledPriorityWhateverItsTargetAndCooldown) {
    EntityContext* owner = Prop(Vector3(0), 300);
    PlainItem item(ItemData(10, 0, 5), owner);
    item.Disable();
    // Enabled, the item would score 10.5 at the first point and 10 - 95 + 0.5 = -84.5 at the
    // second, so an equal result shows that distance no longer counts.
    for (Vector3 at : {Vector3(5, 0, 0), Vector3(100, 0, 0)}) {
        target->Point = at;
        EXPECT_EQ(item.GetPriority(target), AbstractAiItem::DISABLED_PRIORITY);
    }
    Seconds(1);
    EXPECT_EQ(item.GetPriority(target), AbstractAiItem::DISABLED_PRIORITY) << "disabled for good";
}

TEST_F(AiItemsTest, AFirearmFiresOnlyOnceAUseHasLastedAQuarterSecondAndStopsAtItsEnd) {
    auto* gun = GameObject::Create("Gun")->AddComponent<Weapon::SimpleProjectileWeaponContext>();
    // An arbitrary uid that the AI item has to pass on.
    gun->SetUid(40);
    // Allowed because ItemData creates exactly this type; the cast is needed to reach CreateAiItem
    // for a projectile weapon.
    auto asset = std::static_pointer_cast<Data::ProjectileWeaponAiItemContextedData>(ItemData(0, 0, 5));
    auto item = asset->CreateAiItem(gun, Prop(Vector3(0), 300));
    ASSERT_NE(std::dynamic_pointer_cast<ShootingAiItemContext>(item), nullptr);
    EXPECT_EQ(item->ItemUid(), 40u) << "the AI item carries its weapon's uid";
    struct Case {
        const char* name;
        std::vector<float> ticks;
        bool fires;
    };
    // The ticks of a use are added up: 0.1 + 0.1 + 0.04 = 0.24 stays short of the limit, while 0.1
    // + 0.15 reaches it, and reaching it is enough. How many ticks it takes makes no difference.
    for (const Case& c :
         {Case{"0.24 s in three ticks", {0.1f, 0.1f, 0.04f}, false}, Case{"one tick of 0.2 s", {0.2f}, false},
          Case{"0.25 s", {0.1f, 0.15f}, true}, Case{"one long tick", {1.0f}, true}}) {
        SCOPED_TRACE(c.name);
        item->Use(target);
        // Time comes only from these ticks, as no frames are run here.
        for (float dt : c.ticks) item->Tick(dt);
        EXPECT_EQ(gun->_shouldShoot, c.fires);
        item->EndUse(true);
        EXPECT_FALSE(gun->_shouldShoot) << "the end of a use lets the trigger go";
    }
    // Two uses of 0.2 s each would make 0.4 s if the count carried over, and the gun would fire in
    // the second.
    item->Use(target);
    item->Tick(0.2f);
    item->EndUse(false);
    item->Use(target);
    item->Tick(0.2f);
    EXPECT_FALSE(gun->_shouldShoot) << "a new use counts its quarter second afresh";
}

TEST_F(AiItemsTest, AThrowableThrowsAfterAQuarterSecondAndASpiderThrowerAimsAtTheLedPointEveryTick) {
    auto* thrower = GameObject::Create("Thrower")->AddComponent<Weapon::ThrowableWeaponContext>();
    // The throw is observed through this timer: it is on while the item keeps throwing and off
    // once the use ends.
    thrower->TimerAction = std::make_unique<Core::Actions::SimpleTimerAction>(1.0f);
    auto spider = std::make_unique<Weapon::Adapters::ThrowableSpiderAdapter>(*thrower);
    // Kept as a plain pointer because ownership moves to the thrower in the next step. It is valid
    // only until the adapter is reset further down.
    Weapon::Adapters::ThrowableSpiderAdapter* aim = spider.get();
    thrower->WeaponAdapter = std::move(spider);
    auto asset = std::make_shared<Data::ThrowableWeaponAiItemContextedData>();
    auto item = asset->CreateAiItem(thrower, Prop(Vector3(0), 300));
    ASSERT_NE(std::dynamic_pointer_cast<ThrowableAiItemContext>(item), nullptr);

    target->Point = {3, 1, 4};
    item->Use(target);
    // At 0.1 s the aim is already set although no throw has started, so aiming does not wait for
    // the quarter second.
    item->Tick(0.1f);
    EXPECT_EQ(aim->GetTargetPosition(), Vector3(3, 1, 4));
    EXPECT_FALSE(thrower->TimerAction->IsOn());
    target->Point = {6, 1, 8};
    // Brings the use to 0.3 s, past the limit, with the target moved in between.
    item->Tick(0.2f);
    EXPECT_EQ(aim->GetTargetPosition(), Vector3(6, 1, 8)) << "the aim follows the target";
    EXPECT_TRUE(thrower->TimerAction->IsOn()) << "throws start at a quarter second";
    target->Point = {0, 0, 9};
    item->Tick(0.1f);
    EXPECT_EQ(aim->GetTargetPosition(), Vector3(0, 0, 9)) << "and keeps following after the first throw";
    item->EndUse(true);
    EXPECT_FALSE(thrower->TimerAction->IsOn());

    // Destroys the spider strategy, so `aim` must not be used from here on.
    thrower->WeaponAdapter.reset();
    item->Use(target);
    item->Tick(0.3f);
    EXPECT_TRUE(thrower->TimerAction->IsOn()) << "a thrower without a spider strategy throws all the same";
    item->EndUse(true);
}

/// Hands out bombs made beforehand, one per call, at the asked position.
class BombFactory final : public Core::Factory::IObjectFactory {
public:
    // The key is noted before the stock is checked, so Keys counts requests, including those
    // answered with null. Bombs leave from the front, in the order they were stored, and the asked
    // rotation is ignored.
    Core::Entity::EntityContext* CreateObject(const std::string& key, const Vector3& position,
                                              const Quaternion&) override {
        Keys.push_back(key);
        if (Bombs.empty()) return nullptr;
        EntityContext* bomb = Bombs.front();
        Bombs.erase(Bombs.begin());
        bomb->GetTransform().SetPosition(position);
        return bomb;
    }
    // Claims to know any key, so a caller that asks first is not turned away.
    bool Contains(const std::string&) const override { return true; }
    // The factory does not own these objects; handing one out only removes its pointer from the
    // list.
    std::vector<EntityContext*> Bombs;
    std::vector<std::string> Keys;
};

// Answers each origin lookup with its own transform, so the bombs leave from the bay it sits on,
// whatever name is asked for.
class OneOrigin final : public Core::Inventory::Origins::BaseOriginProvider {
public:
    Engine::Transform* GetOrigin(const std::string&) override { return &GetTransform(); }
    Engine::Transform* GetStaticOrigin() override { return &GetTransform(); }
    Engine::Transform* GetOrigin(const std::string&, Core::Inventory::Items::ItemContext&) override {
        return &GetTransform();
    }
};

// Adds a jet head, a bomb spawner and the drop item to the item tests. A test has to call
// SetUpDrop first, since the members are empty until then.
class BombDropTest : public AiItemsTest {
protected:
    JetBombContext* Bomb(std::uint32_t uid) {
        GameObject* shipped = Content::ContentLoader::LoadTemplate("templates/heads/JetBomb");
        EXPECT_NE(shipped, nullptr);
        // Made far below the scene and without gravity, so that a waiting bomb neither touches the
        // head nor falls away before it is handed out.
        GameObject* root = SceneManager::Instantiate(*shipped, {0, -50, 0}, Quaternion(1, 0, 0, 0));
        root->GetComponent<Physics::Rigidbody>()->SetUseGravity(false);
        auto* bomb = root->GetComponent<JetBombContext>();
        // Dependencies go in before Created, which is given the same container, and the uid is set
        // last.
        container->Inject(*bomb);
        bomb->Created(*container);
        bomb->SetUid(uid);
        return bomb;
    }
    /// The shipped jet head with a two-bomb spawner and its bomb-drop item.
    void SetUpDrop() {
        jet = MakeHead<Core::Entity::Head::AiJetHeadAdapter>("templates/heads/JetHead", {0, 10, 0}, 600);
        // JetHead() casts without a check of its own and relies on this one.
        ASSERT_NE(dynamic_cast<JetHeadContext*>(jet.Head), nullptr);
        factory->Bombs = {Bomb(901), Bomb(902)};
        // A container of its own gives the spawner the test's bomb factory as its IObjectFactory.
        Di::ContainerBuilder builder;
        builder.RegisterInstance(factory).As<Core::Factory::IObjectFactory>();
        spawnScope = builder.Build();
        GameObject* bay = GameObject::Create("Bay");
        bay->GetTransform().SetPosition({0, 9, 0});
        spawner = bay->AddComponent<Weapon::SpawnLifeEntityWeaponContext>();
        // The factory notes this id as the key of a request, which is how the drop is recognised
        // later.
        spawner->SpawnId = "jet_bomb";
        // Matches the two bombs in stock, so a full drop empties the factory.
        spawner->SpawnCount = 2;
        spawner->ShootingOrigin = bay->AddComponent<OneOrigin>();
        spawner->SetUid(41);
        // Injected after its fields are set and before an item is created over it.
        spawnScope->Inject(*spawner);
        auto asset = std::make_shared<Data::SpawnAiItemContextData>();
        // The item has to end its own use; the drop tests never call EndUse.
        asset->_selfEnd = true;
        ASSERT_TRUE(asset->IsApplicable(spawner));
        item = asset->CreateAiItem(spawner, jet.Head);
        ASSERT_NE(std::dynamic_pointer_cast<SpawnAiItemContext>(item), nullptr);
    }
    void TearDown() override {
        // The scope is null when a test stopped before building it. It is disposed while the base
        // fixture is still standing.
        if (spawnScope) spawnScope->Dispose();
        AiItemsTest::TearDown();
    }
    JetHeadContext& JetHead() const { return static_cast<JetHeadContext&>(*jet.Head); }

    MadeHead jet;
    std::shared_ptr<BombFactory> factory = std::make_shared<BombFactory>();
    std::shared_ptr<Di::Container> spawnScope;
    Weapon::SpawnLifeEntityWeaponContext* spawner = nullptr;
    std::shared_ptr<Core::Entity::Ai::AiItem::AiItemContextDecorator> item;
};

TEST_F(BombDropTest, ADropOpensTheDoorsDropsArmedBombsClosesThemAndEndsItsUseItself) {
    SetUpDrop();
    // Stored before the use starts, as the reference for both the opening and the closing.
    const Quaternion closed = JetHead().LeftDoor->LocalRotation();
    item->Use(target);
    EXPECT_TRUE(item->InUse());
    // The checks fall at 0.35 s, 0.85 s, 1.55 s and 2.05 s after the start: doors opening, both
    // bombs out, doors closing, use over.
    Seconds(0.35f);
    EXPECT_TRUE(factory->Keys.empty()) << "no bomb while the doors open";
    EXPECT_GT(Math::Angle(JetHead().LeftDoor->LocalRotation(), closed), 1.0f) << "the doors are turning";
    Seconds(0.5f);
    // Stops the test on a wrong count or key, since the later phases mean little without a proper
    // drop.
    ASSERT_EQ(factory->Keys, (std::vector<std::string>{"jet_bomb", "jet_bomb"})) << "two bombs 0.2 s after opening";
    EXPECT_TRUE(item->InUse());
    Seconds(0.7f);
    EXPECT_TRUE(item->InUse()) << "the doors are closing";
    Seconds(0.5f);
    EXPECT_FALSE(item->InUse()) << "the use ends about 1.9 s after it began";
    EXPECT_LT(Math::Angle(JetHead().LeftDoor->LocalRotation(), closed), 0.5f) << "the doors are shut again";
}

TEST_F(BombDropTest, EachDroppedBombIsArmedWithTheUsesTarget) {
    SetUpDrop();
    std::vector<JetBombContext*> bombs;
    // The pointers are copied before the use because the factory removes each bomb as it hands it
    // out. The cast holds since Bomb() made all of them.
    for (EntityContext* e : factory->Bombs) bombs.push_back(static_cast<JetBombContext*>(e));
    item->Use(target);
    // Both bombs are out by 0.85 s in the test above, so a full second is enough.
    Seconds(1.0f);
    ASSERT_TRUE(factory->Bombs.empty());
    for (JetBombContext* bomb : bombs) {
        auto* board = bomb->GetGameObject().GetComponent<Bt::Blackboard>();
        ASSERT_NE(board, nullptr);
        // Compares the shared pointers, so the bomb must hold the very target given to Use and not
        // one that merely stands at the same point.
        EXPECT_EQ(board->GetValue<std::shared_ptr<Core::Entity::Ai::IAiTarget>>("AiTarget"), target)
            << "bomb " << bomb->Uid();
    }
}

TEST_F(BombDropTest, DestroyingTheJetHeadStopsTheDropAndAnOwnerThatIsNoJetHeadEndsTheUseAtOnce) {
    SetUpDrop();
    item->Use(target);
    // Still in the opening phase, before the first bomb is due.
    Seconds(0.2f);
    SceneManager::Destroy(&jet.Adapter->GetGameObject());
    // Longer than a whole drop of about 1.9 s, so a drop that went on would have asked for its
    // bombs by now.
    Seconds(2.0f);
    EXPECT_TRUE(factory->Keys.empty()) << "no bomb leaves a destroyed head";

    auto asset = std::make_shared<Data::SpawnAiItemContextData>();
    // The same spawner now belongs to a plain prop, which has no doors to open.
    auto grounded = asset->CreateAiItem(spawner, Prop(Vector3(0), 300));
    grounded->Use(target);
    // No frame has run since Use, so the use must have ended inside that call.
    EXPECT_FALSE(grounded->InUse());
    // The list has stayed empty through both halves, so the second use asked for no bomb either.
    EXPECT_TRUE(factory->Keys.empty());
}

} // namespace
