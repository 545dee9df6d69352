// Head monsters: what a head offers the world, how its controller answers damage, its death and
// removal, the back tank, the jet head's bay doors and boss entry.
#include "game/Scripts/Core/Entity/Head/HeadFixture.h"

#include "Scripts/Core/Entity/Ai/AiItem/Data/TongueAiItemData.h"
#include "Scripts/Core/Entity/Ai/AiItem/TongueAiItem.h"
#include "Scripts/Core/Entity/Head/AiJetHeadAdapter.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Entity/Head/BackTankDamagable.h"
#include "Scripts/Core/Entity/Head/HungryHeadContext.h"
#include "Scripts/Core/Entity/Head/JetHeadContext.h"
#include "Scripts/Core/Entity/Head/SpiderHeadContext.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDestroyInteractable.h"
#include "Scripts/Utils/Constants/AHash.h"
#include "Scripts/Utils/Constants/ShHash.h"

#include <gtest/gtest.h>

namespace {

using namespace HeadFixture;
using Core::Entity::Head::AiJetHeadAdapter;
using Core::Entity::Head::BackTankDamagable;
using Core::Entity::Head::HungryHeadContext;
using Core::Entity::Head::JetHeadContext;
using Core::Entity::Head::SpiderHeadContext;
using Core::Entity::InteractionLogic::EntityDestroyInteractable;
using Utils::Constants::AHash;

// Looks for the interaction by its dynamic type. A slot with a null pointer fails the cast and is
// passed over.
bool HasDestroyInteraction(const EntityContext& entity) {
    for (const auto& slot : entity.Interactions)
        if (dynamic_cast<EntityDestroyInteractable*>(slot.InterfaceInteraction.get())) return true;
    return false;
}

class HeadMonstersTest : public HeadTest {};

TEST_F(HeadMonstersTest, EveryShippedHeadIsCreatedWithoutADestroyInteractionAndWithItsCameraDistance) {
    for (const char* path : {"templates/heads/HungryHead", "templates/heads/SpiderHead", "templates/heads/JetHead"}) {
        // Names the head in any failure below, since the three share the same checks.
        SCOPED_TRACE(path);
        MadeHead made = MakeHead(path);
        // Stops the test here, because the checks below dereference Head and the parts bound to
        // it.
        ASSERT_NE(made.Head, nullptr);
        EXPECT_FALSE(HasDestroyInteraction(*made.Head)) << "the delete tool must find nothing to delete on a head";
        EXPECT_FLOAT_EQ(made.Head->AdditionalCameraDistance(), 10);
        // The controller is the parent, so moving or destroying it takes the head along.
        EXPECT_EQ(made.Head->GetTransform().Parent(), &made.Adapter->GetTransform());
        EXPECT_FLOAT_EQ(made.Blackboard->GetValue<float>("MoveSpeed"), made.Head->HeadData.MoveSpeed);
        // Without this, a speed of zero on both sides would pass the comparison above.
        EXPECT_GT(made.Head->HeadData.MoveSpeed, 0);
        // The value is read under the interface's pointer type, the type under which binding
        // stores it.
        EXPECT_EQ(made.Blackboard->GetValue<Core::AnimationRigging::IRigProvider*>("RigProvider"),
                  made.Head->RigProvider());
        EXPECT_EQ(made.Adapter->AiInventorySensor(), made.Sensor);
        EXPECT_EQ(made.Sensor->Inventory(), static_cast<Core::Inventory::IInventory*>(made.Head->Inventory()));
        Core::Entity::Ai::AiItem::AiItemList items = made.Sensor->Items();
        ASSERT_NE(items, nullptr) << "the tree's item list is made at binding";
        // The tree and the sensor hold the same list object, not two copies, so an item pushed
        // through one is seen through the other.
        EXPECT_EQ(made.Blackboard->GetValue<Core::Entity::Ai::AiItem::AiItemList>("AiItems"), items);
        const bool hungry = std::string(path) == "templates/heads/HungryHead";
        ASSERT_EQ(items->size(), hungry ? 1u : 0u) << "only the hungry head brings a built-in item, its tongue";
        if (hungry) {
            EXPECT_NE(dynamic_cast<Core::Entity::Ai::AiItem::TongueAiItem*>(items->front().get()), nullptr);
        }
        EXPECT_TRUE(made.Blackboard->GetVariable("InBossRoom")) << "every head can serve as a boss";
        EXPECT_NE(made.Head->Rb(), nullptr) << "the head moves with its controller's rigid body";
    }
    // Other entities keep theirs.
    GameObject* prop = GameObject::Create("Prop");
    auto* entity = prop->AddComponent<EntityContext>();
    // A plain entity gets its destroy interaction during creation, which shows that the heads'
    // lack of one is particular to them.
    entity->Created(*container);
    EXPECT_TRUE(HasDestroyInteraction(*entity));
}

// One hit on a fresh head: its type, its size and whether the animator should be told of an
// impact.
struct ImpactCase {
    const char* name;
    DamageType type;
    float damage;
    bool impact;
};

class HeadImpactTest : public HeadTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(HeadImpactTest, OnlyAnExplosionTheHeadSurvivesTriggersImpact) {
    MadeHead made = MakeHead();
    DamageArgs args = Hit(GetParam().damage);
    made.Head->DoDamage(args, GetParam().type);
    // Read before any frame runs, so the animator has had no chance to consume the trigger.
    EXPECT_EQ(made.Animator->GetTrigger(AHash::Impact), GetParam().impact);
    // A head starts with 200 health. A hit of 50 leaves 150, and the killing blow of 250 leaves
    // -50, so health is not clamped at zero.
    EXPECT_FLOAT_EQ(made.Head->Health().CurrentHealth(), 200 - GetParam().damage) << "every type damages the head";
}

INSTANTIATE_TEST_SUITE_P(Types, HeadImpactTest,
                         ::testing::Values(ImpactCase{"SurvivedExplosion", DamageType::Explosion, 50, true},
                                           ImpactCase{"KillingExplosion", DamageType::Explosion, 250, false},
                                           ImpactCase{"Bullet", DamageType::Range, 50, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct RetaliationCase {
    const char* name;
    /// What "AiTarget" holds: 0 nothing, 1 an active target, 2 an inactive one.
    int held;
    /// Who hits: 0 another head, 1 the head itself, 2 nobody.
    int source;
    // Whether the attacker should turn up among the selector's candidates.
    bool favoured;
};

class HeadRetaliationTest : public HeadTest, public ::testing::WithParamInterface<RetaliationCase> {};

TEST_P(HeadRetaliationTest, AnAttackerIsFavouredByAShareOfItsDamageOnlyWhileTheHeadHasNoLiveTarget) {
    const RetaliationCase& c = GetParam();
    MadeHead made = MakeHead();
    // Its uid, 501, differs from the default 500 of the damaged head, so the candidate can be
    // traced back to the attacker.
    MadeHead attacker = MakeHead("templates/heads/SpiderHead", Vector3(10, 0, 0), 501);
    auto held = std::make_shared<ScriptedTarget>();
    // Case 0 leaves this target inactive as well, but there it is not put on the blackboard at
    // all.
    held->Active = c.held == 1;
    // The type is spelled out because the blackboard is read with the interface's pointer type;
    // deduction would store a pointer to ScriptedTarget instead.
    if (c.held != 0) made.Blackboard->SetValue<std::shared_ptr<IAiTarget>>("AiTarget", held);
    EntityContext* source = c.source == 0 ? attacker.Head : c.source == 1 ? made.Head : nullptr;

    // Goes straight to the health, so the reaction has to come from the health's own notification
    // and not from the head's DoDamage.
    made.Head->Health().DoDamage(Hit(40, source));

    const auto& candidates = made.Selector->Targets();
    if (!c.favoured) {
        // A live target, damage by the head itself and damage by nobody all leave the list empty.
        EXPECT_TRUE(candidates.empty());
        return;
    }
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].first, attacker.Head->Uid());
    // A twentieth of the damage becomes priority: a hit of 40 gives 2.
    EXPECT_FLOAT_EQ(candidates[0].second.CurrentPriority, 40 * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadRetaliationTest,
                         ::testing::Values(RetaliationCase{"NoTarget", 0, 0, true},
                                           RetaliationCase{"InactiveTarget", 2, 0, true},
                                           RetaliationCase{"LiveTarget", 1, 0, false},
                                           RetaliationCase{"SelfHarm", 0, 1, false},
                                           RetaliationCase{"NoSource", 0, 2, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HeadMonstersTest, ADeadHeadStopsItsAiAtOnceDissolvesAfterFiveSecondsAndIsRemovedSixSecondsAfterItsDeath) {
    MadeHead made = MakeHead();
    auto* hungry = dynamic_cast<HungryHeadContext*>(made.Head);
    ASSERT_NE(hungry, nullptr);
    // Taken while the head lives, as an enemy would hold it, to check later that the same object
    // turns inactive at death.
    std::shared_ptr<IAiTarget> target;
    ASSERT_TRUE(made.Head->TryGetAiTarget(target));
    // Handles test false once their object is destroyed, so they can be asked after the removal,
    // when a raw pointer could not.
    Handle<GameObject> headObject = &made.Head->GetGameObject();
    Handle<GameObject> controllerObject = &made.Adapter->GetGameObject();
    Render::MeshRenderer* skull = made.Head->Renderers.front().Get();
    ASSERT_NE(skull, nullptr);

    // More than the 200 health a head starts with, so this one hit kills.
    made.Head->Health().DoDamage(Hit(500));

    EXPECT_TRUE(made.Animator->GetBool(AHash::Died));
    EXPECT_FALSE(made.Agent->Enabled()) << "a dead walking head's agent stops carrying it";
    EXPECT_FALSE(made.Runner->IsRunning()) << "the items in use stop with the tree";
    EXPECT_EQ(TestAudio().Count("head_death"), 1);
    EXPECT_FALSE(hungry->Tongue()->Enabled()) << "the tongue hides";
    std::shared_ptr<IAiTarget> asked;
    EXPECT_FALSE(made.Head->TryGetAiTarget(asked)) << "a dead head is nobody's target";
    EXPECT_FALSE(target->IsActive());

    // A second killing blow starts no second death task.
    made.Head->Health().DoDamage(Hit(500));

    // The predicate is never true, so this simply runs 5.5 seconds' worth of frames, to the middle
    // of the dissolve between second five and second six.
    RunUntil([] { return false; }, static_cast<int>(5.5f / STEP));
    ASSERT_TRUE(headObject);
    // At 5.5 seconds the slider should be near one half. If it was not set, the fallback of 0
    // fails the lower bound below.
    const float midway = skull->PropertyBlock().GetFloat(Utils::Constants::ShHash::DissolveSlider).value_or(0);
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    // The dissolving head stays in the registry until its object is removed.
    EXPECT_TRUE(Registered(made.Head));

    // Brings the clock to 5.95 seconds; the next call allows until about 6.15, which brackets the
    // removal at six.
    RunUntil([] { return false; }, static_cast<int>(0.45f / STEP));
    EXPECT_TRUE(headObject) << "still there just before six seconds";
    RunUntil([&] { return !headObject; }, static_cast<int>(0.2f / STEP));
    EXPECT_FALSE(headObject);
    EXPECT_FALSE(controllerObject) << "the controller goes with its head";
    // Had the second blow started another death task, a late repeat would act on a head that is
    // already gone.
    EXPECT_EQ(Repository().GetGenericEntities<HeadContext>().Count(), 0u) << "the dead head left the set";
}

TEST_F(HeadMonstersTest, AHeadRemovedWithoutEverBeingTargetedLeavesTheRegistryCleanly) {
    MadeHead made = MakeHead();
    // Called on a living head whose target object nobody has asked for, so the removal has to cope
    // with that never having been used.
    made.Head->OnDestroyed(Repository());
    EXPECT_FALSE(Registered(made.Head));
    EXPECT_EQ(Repository().GetGenericEntities<HeadContext>().Count(), 0u);
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

TEST_F(HeadMonstersTest, DragSwitchesInDragAndTheStartOfAFightPlaysTheSpawnSoundAndFliesTheJetIn) {
    // Naming the jet's adapter type makes setup fail if the controller carries another one.
    MadeHead jet = MakeHead<AiJetHeadAdapter>("templates/heads/JetHead");
    // Losing control is how a drag begins, and the tree learns of it from the InDrag flag alone;
    // regaining control has to clear the flag.
    jet.Adapter->DisableControl();
    EXPECT_TRUE(jet.Blackboard->GetValue<bool>("InDrag"));
    jet.Adapter->EnableControl();
    EXPECT_FALSE(jet.Blackboard->GetValue<bool>("InDrag"));
    EXPECT_EQ(jet.Head->GetRagdollManager(), nullptr);

    jet.Head->OnStartFight();

    EXPECT_EQ(TestAudio().Count("head_spawn"), 1);
    // The entry runs 16 units down the z axis, then 5 more, while climbing from 3.8 to 5.
    const std::vector<Vector3> expected{{-1.49f, 3.8f, 81.87f}, {-1.49f, 4, 65.87f}, {-1.49f, 5, 60.87f}};
    EXPECT_EQ(jet.Flying->Path(), expected);
    EXPECT_EQ(jet.Flying->AgentStatus(), Core::Entity::Ai::Movement::AgentStatusType::MoveByPath);
    EXPECT_TRUE(jet.Flying->IsPathFindingBlocked()) << "searched paths wait a second behind the entry";

    MadeHead hungry = MakeHead();
    hungry.Head->OnStartFight();
    EXPECT_TRUE(hungry.Agent->Enabled()) << "a walking head has no scripted entry";

    // A dying jet stops flying for good.
    jet.Head->Health().DoDamage(Hit(10000));
    // Death has to switch off the movement, the agent's flying state and the remaining path; the
    // entry flight set up above is still pending here.
    EXPECT_FALSE(jet.Flying->IsEnabled());
    EXPECT_FALSE(jet.Flying->Agent()->IsFlying);
    EXPECT_TRUE(jet.Flying->Path().empty());
}

TEST_F(HeadMonstersTest, TheJetsBayDoorsOpenAndCloseInHalfASecondAndTheirWaitEndsWithTheHead) {
    MadeHead made = MakeHead("templates/heads/JetHead");
    auto* jet = dynamic_cast<JetHeadContext*>(made.Head);
    ASSERT_NE(jet, nullptr);
    Frames(1, STEP); // first frame: the closed angles are read
    // Compares doors as Euler angles read back from the local rotation.
    auto angleOf = [](Transform* door) { return Math::EulerAngles(door->LocalRotation()); };
    const Vector3 closedLeft = angleOf(jet->LeftDoor.Get());

    Async::Task<void> opening = jet->OpenDoors();
    // Ten steps fall short of the half second a door needs; the twenty that follow pass it.
    Frames(10, STEP);
    EXPECT_FALSE(opening.IsCompleted());
    Frames(20, STEP);
    ASSERT_TRUE(opening.IsCompleted());
    // The configured angles go through a quaternion and back, as the door's do, so two spellings
    // of one rotation, such as -90 and 270 degrees, compare equal.
    EXPECT_LT(glm::distance(Math::EulerAngles(Math::Euler(jet->OpenedRotationLeft)), angleOf(jet->LeftDoor.Get())),
              0.01f);
    EXPECT_LT(glm::distance(Math::EulerAngles(Math::Euler(jet->OpenedRotationRight)), angleOf(jet->RightDoor.Get())),
              0.01f);

    Async::Task<void> closing = jet->CloseDoors();
    Frames(30, STEP);
    ASSERT_TRUE(closing.IsCompleted());
    // Closing returns to the angles read in the first frame, not to a fixed zero.
    EXPECT_LT(glm::distance(closedLeft, angleOf(jet->LeftDoor.Get())), 0.01f);

    // Starts a third movement and cuts it off at once. The head hangs under the controller, so
    // destroying the controller destroys both.
    Async::Task<void> cut = jet->OpenDoors();
    SceneManager::Destroy(&made.Adapter->GetGameObject());
    Frames(2, STEP);
    // The task ends as canceled; code awaiting the doors is not left waiting for a head that no
    // longer exists.
    EXPECT_TRUE(cut.IsCanceled()) << "the wait ends with the head";
}

struct TankCase {
    const char* name;
    /// What sticks to the tank first: 0 nothing, 1 a remote charge, 2 another sticking object.
    int snapped;
    // How many explosions reach the tank after the object has stuck to it.
    int blasts;
    bool broken;
};

class BackTankTest : public HeadTest, public ::testing::WithParamInterface<TankCase> {};

// A blast alone does not break the tank: a remote charge must have stuck to it before. Any further
// blast changes nothing.
TEST_P(BackTankTest, TheTankBreaksOnceAndOnlyAfterARemoteChargeStuckToIt) {
    const TankCase& c = GetParam();
    MadeHead made = MakeHead("templates/heads/SpiderHead");
    auto* tank = made.Head->GetGameObject().GetComponentInChildren<BackTankDamagable>();
    ASSERT_NE(tank, nullptr);
    // Two models of the same tank, of which one is active at a time.
    Transform* whole = made.Head->GetTransform().Find("BackTank/Whole");
    Transform* broken = made.Head->GetTransform().Find("BackTank/Broken");
    ASSERT_TRUE(whole && broken);
    if (c.snapped) {
        GameObject* stuck = GameObject::Create("Stuck");
        auto* snap = stuck->AddComponent<SnapObject>();
        // This component is what makes the stuck object a remote charge; without it the tank sees
        // just another sticking object.
        if (c.snapped == 1) stuck->AddComponent<RemoteExplosionEntity>();
        // Reports the contact directly instead of simulating a throw.
        tank->OnSnap(*snap);
    }
    // The item the tank powers, in the head's list.
    auto powered = std::make_shared<Core::Entity::Ai::AiItem::Data::TongueAiItemData>();
    // The tank is handed the data, not the item. The item made from that same data goes into the
    // head's list below, where the tank can find it.
    tank->SetItemData(powered);
    std::shared_ptr<Core::Entity::Ai::AiItem::AbstractAiItem> item = powered->CreateAiItem(made.Head);
    ASSERT_NE(item, nullptr);
    made.Sensor->Items()->push_back(item);
    // In the TwoBlasts case the second call meets a broken tank and has to leave the models and
    // the item as they are.
    for (int i = 0; i < c.blasts; ++i) tank->Handle();

    EXPECT_EQ(tank->IsBroken(), c.broken);
    // The whole model disappears exactly when the broken one appears, so these two checks hold
    // opposite values.
    EXPECT_EQ(whole->GetGameObject().ActiveSelf(), !c.broken);
    EXPECT_EQ(broken->GetGameObject().ActiveSelf(), c.broken);
    EXPECT_EQ(item->Disabled(), c.broken) << "a broken tank disables the item it powers";
}

INSTANTIATE_TEST_SUITE_P(Cases, BackTankTest,
                         ::testing::Values(TankCase{"NothingStuck", 0, 1, false},
                                           TankCase{"OtherObjectStuck", 2, 1, false},
                                           TankCase{"ChargeStuck", 1, 1, true}, TankCase{"TwoBlasts", 1, 2, true}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
