// The player's controller and its bodies in the shipped game, headless: the first body at start, the
// body swap with its two messages, the refusals that keep the player in a body, and the routing of the
// action buttons to the held item.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/InputSystem/PlayerInputDto.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"

#include "engine/core/Log.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;
using Core::Actions::ActionKey;
using Core::Entity::Characters::CharacterContext;
using Core::InputSystem::PlayerContextChangedMessage;
using Core::Services::Input::InputKeyType;

namespace {

/// The spawn point of the shipped level.
const Vector3 MAIN_SPAWN_POINT{0, 0.1f, 0};

/// What a receiver of PlayerContextChangedMessage could see when it arrived.
struct SeenMessage {
    bool Created;
    CharacterContext* Body;
    bool Registered;
    bool BoundToPlayer;
};

/// A held item that writes down what reaches it.
class RecordingItem final : public Core::Inventory::Items::ItemContext {
public:
    // Each entry is a word and the numeric value of the key, so a press of MainAction reads "down
    // 0".
    std::vector<std::string> Calls;
    void OnSelect() override { Calls.push_back("select"); }
    void OnDeselect() override { Calls.push_back("deselect"); }
    void InputDown(ActionKey key) override { Calls.push_back("down " + std::to_string(static_cast<int>(key))); }
    void InputUp(ActionKey key) override { Calls.push_back("up " + std::to_string(static_cast<int>(key))); }
    void OnInput(ActionKey key, bool held) override {
        Calls.push_back("held " + std::to_string(static_cast<int>(key)) + (held ? " on" : " off"));
    }
};

class PlayerSpawnServiceTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        repository = Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>();
        // Subscribed after the base setup has started the game, so the message for the first body
        // is not in the list and a swap yields exactly two entries.
        subscription = Sandbox()->Resolve<Msg::ISubscriber<PlayerContextChangedMessage>>()->Subscribe(
            [this](const PlayerContextChangedMessage& m) {
                // Registration and binding are read inside the handler, because the tests need
                // their state at the moment of the message. Once the swap has finished, the old
                // body is no longer registered.
                seen.push_back({m.Created, m.CharacterContext, Registered(m.CharacterContext),
                                m.CharacterContext && Controller()->CurrentContext() == m.CharacterContext});
            });
    }
    void TearDown() override {
        // The handler uses the repository and the controller of the running game, so it is
        // detached before the base fixture takes the game down.
        subscription.Dispose();
        PlayerGameFixture::TearDown();
    }

    // Looks in the set of character bodies and treats null as not registered, which lets the
    // message handler pass on whatever body it received.
    bool Registered(const CharacterContext* body) const {
        return body && repository->GetGenericEntities<CharacterContext>().Contains(body);
    }
    bool InRegistry(const Core::Entity::EntityContext* entity) const {
        for (auto* e : repository->EntityContexts())
            if (e == entity) return true;
        return false;
    }
    /// An item selected in the body's inventory, as the inventory service will do.
    RecordingItem* HoldRecordingItem() {
        RunFrames(1); // the body first takes up its own first item, a frame after it arrived
        auto* item = GameObject::Create("RecordingItem")->AddComponent<RecordingItem>();
        Body()->Inventory->SelectItem(item);
        // Selecting the item has already logged calls. Clearing them lets a test compare the list
        // with exactly what its own action caused.
        item->Calls.clear();
        return item;
    }

    std::shared_ptr<Core::Entity::Repository::IEntityRepository> repository;
    Msg::Subscription subscription;
    std::vector<SeenMessage> seen;
};

TEST_F(PlayerSpawnServiceTest, TheGameStartsWithThePlayerInTheStoredDefaultBodyAtTheSpawnPoint) {
    ASSERT_NE(Controller(), nullptr) << "the controller is made in the post-initialise phase";
    CharacterContext* body = Body();
    ASSERT_NE(body, nullptr) << "the character menu's post-start step gives the player a body";
    EXPECT_EQ(body->GetGameObject().Name(), "==PLAYER CONTEXT==");
    EXPECT_TRUE(Registered(body));
    EXPECT_EQ(body->CharacterController->Parent(), &Controller()->GetTransform()) << "the body rides on the controller";
    EXPECT_EQ(body->Ragdoll()->TargetRoot.Get(), &Controller()->GetTransform());
    const Vector3 at = Controller()->GetTransform().Position();
    // Both points are taken at height 0, so this measures the distance on the ground alone. The
    // height gets its own, wider tolerance because the body is still settling.
    EXPECT_NEAR(glm::distance(Vector3(at.x, 0, at.z), Vector3(MAIN_SPAWN_POINT.x, 0, MAIN_SPAWN_POINT.z)), 0, 0.05f);
    EXPECT_NEAR(at.y, MAIN_SPAWN_POINT.y, 0.15f) << "it floats down onto the ground below the point";
    EXPECT_EQ(cameraService->TpvCam()->CameraTargetEntity(), body) << "the camera follows the first body";
    EXPECT_TRUE(cameraService->IsThirdPerson());
    auto keystash = Sandbox()->Resolve<Core::Keystash::IKeystashManager>();
    EXPECT_EQ(
        keystash->GetValue<std::string>(Ui::Sandbox::CharacterMenu::CharacterMenuController::SELECTED_CHARACTER_KEY),
        "pistolman")
        << "the default choice is stored";
}

TEST_F(PlayerSpawnServiceTest, ASwapAnnouncesTheOldBodyBeforeItGoesAndTheNewOneOnceBound) {
    CharacterContext* oldBody = Body();
    ASSERT_NE(oldBody, nullptr);
    // Handles turn false once their object is destroyed, so they can be asked after the swap. The
    // root gets a handle of its own: it hangs under the controller and would not go along with the
    // body's object by itself.
    Handle<GameObject> oldObject = &oldBody->GetGameObject();
    Handle<Transform> oldRoot = oldBody->CharacterController.Get();
    // The player is moved away from the spawn point, so staying in place can be told apart from
    // being spawned afresh.
    const Vector3 standing = Controller()->GetTransform().Position() + Vector3(3, 0, 2);
    Controller()->GetTransform().SetPosition(standing);

    // The swap completes within this call: both messages, the new binding and the camera target
    // are checked before another frame runs.
    spawnService->CreatePlayerContext("brawler");

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].Created);
    EXPECT_EQ(seen[0].Body, oldBody);
    EXPECT_TRUE(seen[0].Registered && seen[0].BoundToPlayer) << "nothing of the old body is removed before {false}";
    EXPECT_TRUE(seen[1].Created);
    EXPECT_NE(seen[1].Body, oldBody);
    EXPECT_TRUE(seen[1].Registered && seen[1].BoundToPlayer)
        << "{true} comes once the new body is registered and bound";
    EXPECT_EQ(Body(), seen[1].Body);
    EXPECT_FALSE(Registered(oldBody));
    EXPECT_NEAR(glm::distance(Controller()->GetTransform().Position(), standing), 0, 1e-3f)
        << "a living body is replaced where it stands";
    EXPECT_EQ(cameraService->TpvCam()->CameraTargetEntity(), Body());
    // The old objects go away by the next frame, while registration and binding were already
    // changed during the call.
    RunFrames(1);
    EXPECT_FALSE(oldObject) << "the old body's object is destroyed";
    EXPECT_FALSE(oldRoot) << "and so is its root, which hung under the controller";
}

TEST_F(PlayerSpawnServiceTest, AChangeAfterDeathStartsAtTheSafeSpawnPointSeenFromOutside) {
    // Starting away from the spawn point makes the return to it after death visible.
    Controller()->GetTransform().SetPosition({6, 0.1f, -4});
    // The switch to first person is called on the concrete service. A dynamic_cast to a reference
    // throws if the camera service is of another type, so the test cannot go on with a wrong one.
    auto& service = dynamic_cast<Core::CameraSystem::CameraService&>(*cameraService);
    service.SetFirstPerson();
    // Without this check the switch to third person at death would prove nothing, since the game
    // starts in third person.
    ASSERT_FALSE(cameraService->IsThirdPerson());
    Body()->Health().ForceDeath();
    EXPECT_TRUE(cameraService->IsThirdPerson()) << "a dying player is seen from outside";
    service.SetFirstPerson();
    EXPECT_TRUE(cameraService->IsThirdPerson()) << "first person is refused while the body is dead";

    spawnService->CreatePlayerContext("rifleman");

    ASSERT_EQ(seen.size(), 2u);
    // No frame has run since the change, so the body has not begun to settle and the position can
    // be compared closely, height included.
    EXPECT_NEAR(glm::distance(Controller()->GetTransform().Position(), MAIN_SPAWN_POINT), 0, 1e-3f);
    ASSERT_NE(Body(), nullptr);
    EXPECT_FALSE(Body()->Health().IsDeath());
}

TEST_F(PlayerSpawnServiceTest, AnUnknownKeyIsRefusedAndThePlayerKeepsTheBody) {
    CharacterContext* body = Body();
    ASSERT_NE(body, nullptr);
    LogCapture log;
    spawnService->CreatePlayerContext("nobody");
    EXPECT_TRUE(seen.empty()) << "no message for a refused change";
    EXPECT_EQ(Body(), body);
    EXPECT_TRUE(Registered(body));
    EXPECT_TRUE(log.Contains("nobody", LogLevel::Error));
    EXPECT_TRUE(log.Contains("==PLAYER CONTEXT==", LogLevel::Error)) << "the error names the body kept";
    // One more frame shows that the refusal did not leave a delayed destruction of the body
    // behind.
    RunFrames(1);
    EXPECT_EQ(Body(), body);
}

// The key is known here, so the change goes further than with an unknown key: the old body is
// already gone when the new entity turns out not to be a character. The player ends without a
// body, and the message for a new one is not sent.
TEST_F(PlayerSpawnServiceTest, AnEntityThatIsNoBodyIsRemovedAgain) {
    const auto before = repository->EntityContexts().Count();
    LogCapture log;
    spawnService->CreatePlayerContext("crate");
    ASSERT_EQ(seen.size(), 1u) << "the old body went; nothing was bound";
    EXPECT_FALSE(seen[0].Created);
    EXPECT_EQ(Body(), nullptr);
    // The count before included the old body. It is gone and the crate was taken out again, so the
    // total is one lower, not equal.
    EXPECT_EQ(repository->EntityContexts().Count(), before - 1)
        << "neither the old body nor the crate stays registered";
    EXPECT_TRUE(log.Contains("crate", LogLevel::Error));
    RunFrames(1);
    std::size_t crates = 0;
    // Looks for crates by name among the registered entities. A spawned crate left behind would
    // make the count 2.
    for (auto* e : repository->EntityContexts())
        if (e->GetGameObject().Name().starts_with("Crate")) ++crates;
    EXPECT_EQ(crates, 1u) << "only the level's own crate";
}

TEST_F(PlayerSpawnServiceTest, ABodyWithoutAnAimRigIsReportedOnceAtBindingAndThenDrivenQuietly) {
    // Takes the current body out first, so the test can bind one made by hand and leave the spawn
    // service out of it.
    Core::Factory::DiscardEntity(*Body(), *repository);
    auto* body =
        dynamic_cast<CharacterContext*>(Sandbox()->Resolve<Core::Factory::IObjectFactory>()->CreateObject("rifleman"));
    ASSERT_NE(body, nullptr);
    // The rig has to be removed before the binding, because binding is where its absence is
    // reported.
    body->SetRigProvider(nullptr);
    LogCapture log;
    // Registered first and bound second, the same order that a swap keeps before it announces a
    // new body.
    repository->AddGenericEntity<CharacterContext>(body);
    Controller()->SetEntityContext(body);
    // Thirty frames give a repeated complaint room to show: one error per frame would push the
    // count far above the 1 expected below.
    RunFrames(30);
    EXPECT_EQ(Body(), body);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"aim\" rig", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0) << "no error every frame";
}

// One action event and the single entry that the recording item must write for it.
struct RoutingCase {
    const char* Name;
    ActionKey Key;
    InputKeyType Type;
    const char* Expected;
};

class ActionRoutingTest : public PlayerSpawnServiceTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(ActionRoutingTest, PressesAndReleasesReachTheHeldItem) {
    RecordingItem* item = HoldRecordingItem();
    // The event is raised directly on the controller's record, skipping buttons and input service,
    // so the case tests just the way from the controller to the held item.
    Controller()->InputDto()->OnAction.Invoke(GetParam().Key, GetParam().Type);
    // The whole list is compared, so an extra call to the item would fail the case as well as a
    // lost one.
    EXPECT_EQ(item->Calls, std::vector<std::string>{GetParam().Expected});
}

// The number in the expected text is the value of the key: ActionOne gives 1 and ActionThird gives
// 3.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionRoutingTest,
    ::testing::Values(RoutingCase{"MainDown", ActionKey::MainAction, InputKeyType::GetDown, "down 0"},
                      RoutingCase{"SecondUp", ActionKey::ActionOne, InputKeyType::GetUp, "up 1"},
                      RoutingCase{"ThirdDown", ActionKey::ActionThird, InputKeyType::GetDown, "down 3"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(PlayerSpawnServiceTest, HeldStatesReachTheItemUntilTheBodyDiesThenTheItemIsPutAway) {
    RecordingItem* item = HoldRecordingItem();
    // Here the press starts at the simulated device and needs a frame to travel through the input
    // service to the item.
    input->Held.insert("MainAction");
    RunFrames(1);
    // The entry is searched for instead of comparing the whole list, since the same frame also
    // brings the held state.
    EXPECT_NE(std::find(item->Calls.begin(), item->Calls.end(), "down 0"), item->Calls.end())
        << "the press goes through the input";
    EXPECT_NE(std::find(item->Calls.begin(), item->Calls.end(), "held 0 on"), item->Calls.end());
    item->Calls.clear();
    // Letting go of the button is what produces the release in the next frame.
    input->Held.clear();
    RunFrames(1);
    EXPECT_NE(std::find(item->Calls.begin(), item->Calls.end(), "up 0"), item->Calls.end());
    item->Calls.clear();
    Body()->Health().ForceDeath();
    // No frame runs between the death and this check, so the item must be put away by the death
    // event itself and not by a later update.
    EXPECT_EQ(item->Calls, std::vector<std::string>{"deselect"}) << "death unselects the held item at once";
    EXPECT_EQ(Body()->Inventory->SelectedItem(), nullptr);
    item->Calls.clear();
    // The item is put back into the dead body's hand. Otherwise the silence below could simply
    // mean that no item was selected.
    Body()->Inventory->SelectItem(item);
    item->Calls.clear();
    Controller()->InputDto()->OnAction.Invoke(ActionKey::MainAction, InputKeyType::GetDown);
    EXPECT_TRUE(item->Calls.empty()) << "a dead body's item gets no presses";
}

class StoredCharacterTest : public PlayerGameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The choice has to be in the store before the game starts, because the player's first body is
    // made from it during the start.
    void PresetStore() override {
        Store::KeyValueStore::SetString(Ui::Sandbox::CharacterMenu::CharacterMenuController::SELECTED_CHARACTER_KEY,
                                        GetParam());
    }
};

// A stored id that matches nothing is not replaced by the default character. The controller is
// still made, so code that asks it for the body has to expect null.
TEST_P(StoredCharacterTest, AStoredIdOfNoCharacterLeavesThePlayerWithoutABody) {
    EXPECT_NE(Controller(), nullptr);
    EXPECT_EQ(Body(), nullptr) << "\"" << GetParam() << "\" names no catalogue character";
}

INSTANTIATE_TEST_SUITE_P(Unknown, StoredCharacterTest, ::testing::Values("nobody", ""));

} // namespace
