// The hungry head's tongue over a shipped body: reach and catch, giving up, walls, what a catch does
// to a player's or an AI's body, eating, a release mid-sequence, a second use and a zero range.
#include "game/Scripts/Core/Entity/Head/HeadFixture.h"

#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/TongueAiItemData.h"
#include "Scripts/Core/Entity/Ai/AiItem/TongueAiItem.h"
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/HungryHeadContext.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"

#include "engine/bt/Blackboard.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace {

using namespace HeadFixture;
using Core::Entity::Ai::AiItem::TongueAiItem;
using Core::Entity::Characters::CharacterContext;
using State = TongueAiItem::TongueState;
namespace Adapters = Core::Entity::Characters::Adapters;

/// Records where it was told to look.
class TrackingCamera final : public Core::CameraSystem::ICameraService {
public:
    Core::CameraSystem::CameraController* CurrentCameraController() const override { return nullptr; }
    Engine::Transform* CameraHolder() const override { return nullptr; }
    Engine::Component* CurrentBrain() const override { return nullptr; }
    const Rx::IReadOnlyReactiveProperty<bool>& IsThirdPersonObservable() const override { return _third; }
    Core::CameraSystem::FirstPersonCameraController* FpvCam() const override { return nullptr; }
    Core::CameraSystem::ThirdPersonCameraController* TpvCam() const override { return nullptr; }
    bool IsThirdPerson() const override { return true; }
    void SetTrackedAdapter(Adapters::PlayerCharacterAdapter*) override {}
    void SetThirdPerson() override {}
    // Keeps each call in order, null included, so a test can check both which entity was tracked
    // and how often. An empty list means the camera was never redirected.
    void SetTrackedTarget(Core::Entity::LifeEntity* target) override { Tracked.push_back(target); }
    void SetZoomStatus(bool) override {}
    std::vector<Core::Entity::LifeEntity*> Tracked;

private:
    Rx::ReactiveProperty<bool> _third{true};
};

/// The player's controller; a removal of its body is only counted.
class CountingPlayerSpawn final : public Core::InputSystem::IPlayerSpawnService {
public:
    Adapter* PlayerCharacterAdapter() const override { return Player; }
    void CreatePlayerContext(const std::string&) override {}
    // The body itself is left alone here. When the player test later finds the body's object gone,
    // that destruction cannot have come from this service.
    void RemovePlayerContext() override { ++Removals; }
    Adapter* Player = nullptr;
    int Removals = 0;
};

// Fixture for driving one TongueAiItem by hand: SetUp makes the head, its tongue rig and the
// tongue's own scope; a test then calls MakeTongue and MakeBody, starts the sequence with Use and
// steps frames until a given state. MakeTongue must come before Use, RunTo or any other access to
// `tongue`, which starts out null.
class TongueTest : public HeadTest {
protected:
    void SetUp() override {
        HeadTest::SetUp();
        Wall({0, -0.5f, 0}, {60, 1, 60});
        head = MakeHead("templates/heads/HungryHead", Vector3(0), 500);
        // Checked here because the rig provider is applied below through a static_cast to this
        // type, which has no check of its own.
        ASSERT_NE(dynamic_cast<Core::Entity::Head::HungryHeadContext*>(head.Head), nullptr);
        // The test drives its own tongue; the head's tree would use the preloaded one on the same bodies.
        head.Runner->Stop();
        // The tongue rig: its target is the tip, resting in the mouth.
        GameObject* tip = GameObject::Create("TongueTip");
        // The tip is a child of the head, so REST is in the head's space and "back at rest" can be
        // tested on the local position alone.
        tip->GetTransform().SetParent(&head.Head->GetTransform(), false);
        tip->GetTransform().SetLocalPosition(REST);
        GameObject* rigs = GameObject::Create("Rigs");
        // Kept inactive until the rig data has been applied, so the provider first becomes active
        // with its Tongue entry and target already in place.
        rigs->SetActive(false);
        rigs->GetTransform().SetParent(&head.Head->GetTransform(), false);
        auto* provider = rigs->AddComponent<Core::AnimationRigging::MonoRigProvider>();
        // Names must be registered before Apply, which resolves the {"ref": ...} values below
        // through them.
        reader.AddReference("tip", &tip->GetTransform());
        reader.AddReference("rigs", provider);
        // The key "Tongue" has to equal the `_rigName` that MakeTongue sets, since that name is
        // how the item's data picks its rig.
        reader.Apply(*provider, {{"_rigSetupData", {{{"Key", "Tongue"}, {"Data", {{"Target", {{"ref", "tip"}}}}}}}}});
        rigs->SetActive(true);
        reader.Apply(static_cast<Core::Entity::Head::HungryHeadContext&>(*head.Head),
                     {{"_rigProvider", {{"ref", "rigs"}}}});
        tipTransform = &tip->GetTransform();

        // The tongue gets a scope of its own in which camera and player spawning are the recording
        // doubles. The entity repository is the one from the fixture's container, so a body the
        // tongue removes also disappears for Registered().
        Di::ContainerBuilder builder;
        builder.RegisterInstance(camera).As<Core::CameraSystem::ICameraService>();
        builder.RegisterInstance(spawn).As<Core::InputSystem::IPlayerSpawnService>();
        builder.RegisterInstance(container->Resolve<Core::Entity::Repository::IEntityRepository>())
            .As<Core::Entity::Repository::IEntityRepository>();
        tongueScope = builder.Build();
    }
    void TearDown() override {
        // The tongue goes before the scope it was injected from, and both go before the base
        // fixture is torn down. The scope is tested for null because TearDown also runs after a
        // failed assertion in SetUp.
        tongue.reset();
        if (tongueScope) tongueScope->Dispose();
        HeadTest::TearDown();
    }

    /// The tongue of range `range`, made as the inventory sensor makes a head's built-in item.
    void MakeTongue(float range) {
        // `data` is shared by all calls in a test, so each call overwrites the range and replaces
        // the previous tongue with a fresh one that starts without a running sequence.
        data->_attackRange = range;
        data->_rigName = "Tongue";
        data->HandleForwardDuration = 3;
        data->ForwardSpeed = 5;
        data->HandleBackDuration = 1;
        data->MeatFXName = "Hit";
        tongue = std::dynamic_pointer_cast<TongueAiItem>(data->CreateAiItem(head.Head));
        ASSERT_NE(tongue, nullptr);
        // Injection supplies the camera, spawn service and repository from tongueScope; it has to
        // happen before the first Use.
        tongue->Inject(*tongueScope);
    }
    /// The shipped body standing `distance` in front of the head, registered.
    CharacterContext* MakeBody(float distance, std::uint32_t uid = 700) {
        GameObject* shipped = Content::ContentLoader::LoadTemplate("templates/characters/Brawler");
        // A function that returns a value cannot use the ASSERT macros, so a missing template is
        // reported here and passed on as null, which the tests then assert against.
        EXPECT_NE(shipped, nullptr);
        if (!shipped) return nullptr;
        // Distance runs along +z, the side the mouth is on, so a negative value puts the body
        // behind the head. The quaternion is given w first and means no rotation.
        GameObject* root = SceneManager::Instantiate(*shipped, {0, 0, distance}, Quaternion(1, 0, 0, 0));
        auto* meal = root->GetComponent<CharacterContext>();
        container->Inject(*meal);
        meal->Created(*container);
        // The uid is set before the body is added to the repository. Two bodies in one test need
        // different uids, hence the parameter.
        meal->SetUid(uid);
        Repository().AddEntity(meal);
        Repository().AddGenericEntity<CharacterContext>(meal);
        return meal;
    }
    std::shared_ptr<IAiTarget> TargetOf(CharacterContext* meal) {
        std::shared_ptr<IAiTarget> target;
        EXPECT_TRUE(meal->TryGetAiTarget(target));
        return target;
    }
    bool Mouth(const char* name) const { return head.Animator->GetBool(name); }
    /// Runs frames until the tongue is in `state` (or its use ended, for Idle); false when it never got there.
    bool RunTo(State state, int limit = 600) {
        // The result has to be asserted by the caller: false means that `limit` frames passed
        // without the state being seen.
        return RunUntil([&] { return tongue->State() == state; }, limit);
    }

    static constexpr Vector3 REST{0, 1.5f, 1.2f};
    MadeHead head;
    Engine::Transform* tipTransform = nullptr;
    std::shared_ptr<Core::Entity::Ai::AiItem::Data::TongueAiItemData> data =
        std::make_shared<Core::Entity::Ai::AiItem::Data::TongueAiItemData>();
    std::shared_ptr<TongueAiItem> tongue;
    std::shared_ptr<TrackingCamera> camera = std::make_shared<TrackingCamera>();
    std::shared_ptr<CountingPlayerSpawn> spawn = std::make_shared<CountingPlayerSpawn>();
    std::shared_ptr<Di::Container> tongueScope;
};

// Follows one whole sequence: Reach, Hold, the way back, Eating, Idle. Each stage checks what must
// have changed by then and what must not have changed yet, such as the body still being registered
// while it is being eaten.
TEST_F(TongueTest, ATongueReachesCatchesAnAiBodyStopsItsAiAndEatsItHealingTheHeadByATenth) {
    MakeTongue(6);
    CharacterContext* meal = MakeBody(4);
    ASSERT_NE(meal, nullptr);
    GameObject* controller = GameObject::Create("AiController");
    // The controller stays inactive while its blackboard and agent references are filled in, so it
    // is never active with half of its fields set.
    controller->SetActive(false);
    auto* board = controller->AddComponent<Bt::Blackboard>();
    board->Declare("binded", "bool");
    auto* agent = controller->AddComponent<Nav::NavMeshAgent>();
    auto* ai = controller->AddComponent<Adapters::AiCharacterAdapter>();
    reader.AddReference("board", board);
    reader.AddReference("agent", agent);
    reader.Apply(*ai, {{"_aiBlackboard", {{"ref", "board"}}}, {"_navMeshAgent", {{"ref", "agent"}}}});
    controller->SetActive(true);
    // Set to true after activation, so the false read once the body is caught shows a real change
    // and not the key's starting value.
    board->SetValue("binded", true);
    meal->CurrentAdapter = ai;
    // The handle can still be asked after the object is destroyed, when it gives null; the raw
    // `meal` pointer must not be used by then.
    const Engine::Handle<CharacterContext> eaten(meal);
    // The head is wounded first so that healing has room below the maximum. With a maximum of 200
    // a tenth is 20, which is compared with the health read after this hit.
    Core::HealthSystem::DamageArgs hurt = Hit(100);
    head.Head->Health().DoDamage(hurt);
    const float before = head.Head->Health().CurrentHealth();
    const Vector3 start = tipTransform->Position();

    tongue->Use(TargetOf(meal));
    // These hold straight after Use, before any frame has run: the sequence starts inside the
    // call.
    EXPECT_TRUE(tongue->InUse());
    EXPECT_TRUE(Mouth("MouseOpen"));
    EXPECT_EQ(tongue->State(), State::Reach);
    Frames(5, STEP);
    // One step moves the tip 5 * STEP, so five steps give 25 * STEP and six give 30 * STEP. The
    // expected 27.5 * STEP lies midway, leaving room for a step more or less at the start.
    EXPECT_NEAR(Math::Distance(tipTransform->Position(), start), 5 * 5.5f * STEP, 0.06f)
        << "the tip moves at ForwardSpeed";

    ASSERT_TRUE(RunTo(State::Hold));
    EXPECT_NE(tongue->CurrentInteraction(), nullptr) << "a body's drag handle is grabbed";
    EXPECT_FALSE(board->GetValue<bool>("binded")) << "the caught body's tree sees it is no longer driven";
    EXPECT_FALSE(agent->Enabled()) << "and its agent stops";
    EXPECT_TRUE(camera->Tracked.empty()) << "an AI body does not turn the camera";

    ASSERT_TRUE(RunTo(State::Eating));
    EXPECT_TRUE(Mouth("Eating"));
    EXPECT_FALSE(Mouth("MouseOpen"));
    EXPECT_TRUE(Registered(meal)) << "not eaten before the meal is over";
    ASSERT_TRUE(RunTo(State::Idle));
    EXPECT_FALSE(tongue->InUse());
    EXPECT_FALSE(Mouth("Eating"));
    EXPECT_FALSE(Registered(meal)) << "an eaten body leaves the registry";
    EXPECT_NEAR(head.Head->Health().CurrentHealth(), before + 20, 1e-3f) << "a tenth of the head's 200";
    EXPECT_LT(Math::Distance(tipTransform->LocalPosition(), REST), 1e-3f) << "the tip is back at rest";
    // The body leaves the registry as the sequence ends, but its object is only checked after one
    // more frame, which gives the destruction time to take effect.
    Frames(1, STEP);
    EXPECT_EQ(eaten.Get(), nullptr) << "and its object is gone";
    // Only a body driven by the player may go through the spawn service, so the count stays at
    // zero for an AI body.
    EXPECT_EQ(spawn->Removals, 0);
}

TEST_F(TongueTest, ACaughtPlayersBodyTurnsTheCameraToTheHeadAndIsEatenThroughTheBodySwap) {
    MakeTongue(6);
    CharacterContext* meal = MakeBody(4);
    ASSERT_NE(meal, nullptr);
    auto* player = GameObject::Create("Player")->AddComponent<Adapters::PlayerCharacterAdapter>();
    spawn->Player = player;
    // The same adapter is both the spawn service's player and the body's driver; this is what
    // makes the caught body the player's.
    meal->CurrentAdapter = player;
    const Engine::Handle<CharacterContext> eaten(meal);
    tongue->Use(TargetOf(meal));
    ASSERT_TRUE(RunTo(State::Hold));
    // Comparing the whole list proves that the camera was turned exactly once by the time of the
    // hold, and to the head rather than to the body.
    EXPECT_EQ(camera->Tracked, std::vector<Core::Entity::LifeEntity*>{head.Head});
    ASSERT_TRUE(RunTo(State::Idle));
    EXPECT_EQ(spawn->Removals, 1) << "the player's body leaves as in a body swap";
    Frames(1, STEP);
    EXPECT_EQ(eaten.Get(), nullptr);
}

TEST_F(TongueTest, AUseThroughAWallEndsAtOnceWithAClosedMouth) {
    MakeTongue(6);
    // With range 6 the give-up distance is 2.5 * 6 = 15, so a body at 5 is well within reach and
    // only the wall at z = 3 can end the use.
    CharacterContext* meal = MakeBody(5);
    ASSERT_NE(meal, nullptr);
    Wall({0, 1.5f, 3}, {4, 4, 0.3f});
    // One frame passes after the wall is added, so that it is part of the running scene before Use
    // looks along the line to the target.
    Frames(1, STEP);
    tongue->Use(TargetOf(meal));
    EXPECT_FALSE(tongue->InUse());
    EXPECT_EQ(tongue->State(), State::Idle);
    EXPECT_FALSE(Mouth("MouseOpen"));
    // Use has already ended by now; the extra frames show that nothing starts late and that the
    // tip is not moved afterwards.
    Frames(50, STEP);
    EXPECT_EQ(tongue->CurrentInteraction(), nullptr);
    EXPECT_LT(Math::Distance(tipTransform->LocalPosition(), REST), 1e-4f) << "the tip never left";
}

TEST_F(TongueTest, ATargetBeyondTwoAndAHalfRangesIsGivenUpAndNothingIsEaten) {
    CharacterContext* meal = MakeBody(6);
    ASSERT_NE(meal, nullptr);
    Frames(1, STEP);
    std::shared_ptr<IAiTarget> target = TargetOf(meal);
    // Measured from the resting tip to the aim point, not between the two objects' origins,
    // because the cases below sit only a tenth either side of this distance.
    const float reach = Math::Distance(tipTransform->Position(), target->LookAtPoint());
    struct Case {
        float rangeShare;
        bool caught;
    };
    for (const Case& c : {Case{0.9f, false}, Case{1.1f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(::testing::Message() << "range " << c.rangeShare << " of the give-up range");
        // Turns a share of the give-up distance into a range. If `reach` were 5, share 0.9 would
        // give range 1.8 and giving up at 4.5, short of the body, while 1.1 would give range 2.2
        // and 5.5, just past it. Share 0 tests a range of zero.
        MakeTongue(reach / TongueAiItem::GIVE_UP_RANGES * c.rangeShare);
        bool everCaught = false;
        bool everEating = false;
        tongue->Use(target);
        // Both flags are gathered on every check, because the grab and the eating pose are over
        // again by the time the use ends.
        ASSERT_TRUE(RunUntil(
            [&] {
                everCaught |= tongue->CurrentInteraction() != nullptr;
                everEating |= Mouth("Eating");
                return !tongue->InUse();
            },
            600));
        EXPECT_EQ(everCaught, c.caught);
        EXPECT_EQ(everEating, c.caught);
        EXPECT_EQ(Registered(meal), !c.caught);
        EXPECT_FALSE(Mouth("MouseOpen"));
        EXPECT_LT(Math::Distance(tipTransform->LocalPosition(), REST), 1e-3f) << "the tip is back at rest";
        // The caught body has been eaten, so its pointer and target are stale. A new body at the
        // same distance keeps `reach` valid for the zero-range case.
        if (c.caught) {
            meal = MakeBody(6, 701);
            Frames(1, STEP);
            target = TargetOf(meal);
        }
    }
}

TEST_F(TongueTest, AReleaseMidSequencePullsBackWithoutEatingAndASecondUseIsIgnored) {
    MakeTongue(6);
    CharacterContext* meal = MakeBody(4);
    // A second target on the far side, with its own uid, so that switching to it could not be
    // mistaken for staying with the first.
    CharacterContext* other = MakeBody(-4, 701);
    ASSERT_TRUE(meal && other);
    // Kept in a variable because the check below compares pointers: the tongue must still hold
    // this very target object.
    std::shared_ptr<IAiTarget> target = TargetOf(meal);
    tongue->Use(target);
    Frames(2, STEP);
    tongue->Use(TargetOf(other));
    EXPECT_EQ(tongue->AiTarget(), target) << "a use during a sequence is ignored";
    ASSERT_TRUE(RunTo(State::Hold));
    ASSERT_NE(tongue->CurrentInteraction(), nullptr);
    ASSERT_TRUE(RunTo(State::PullBack));
    tongue->Release();
    // The grab is dropped within Release itself, while the tip still has to travel back; only
    // later does the state reach Idle.
    EXPECT_EQ(tongue->CurrentInteraction(), nullptr);
    bool everEating = false;
    ASSERT_TRUE(RunUntil([&] {
        everEating |= Mouth("Eating");
        return tongue->State() == State::Idle;
    }));
    EXPECT_FALSE(everEating);
    EXPECT_FALSE(tongue->InUse());
    EXPECT_TRUE(Registered(meal)) << "a released body is not eaten";
    EXPECT_TRUE(Registered(other));
    // Release must also be harmless when idle: it may not start another pull back.
    tongue->Release();
    EXPECT_EQ(tongue->State(), State::Idle) << "a release with nothing running starts nothing";
}

} // namespace
