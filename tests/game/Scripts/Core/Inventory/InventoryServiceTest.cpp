// The player's inventory across body changes, and weapon cycling over it: savable consumables go into
// the next body, the same slot is selected again one frame later (the physics tool when the new
// inventory is shorter), and "SwitchWeapon" walks the entries while the body is alive.
#include "game/Scripts/Db/FieldJson.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/InventoryItemsFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/InventoryService.h"
#include "Scripts/Core/Services/SwitchItemService.h"
#include "Scripts/Utils/Constants/InputConsts.h"
#include "support/EngineTest.h"

#include "engine/async/Scheduler.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/msg/MessageBroker.h"
#include "engine/rx/Subject.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::InputSystem::PlayerContextChangedMessage;
using Core::Inventory::BaseInventory;
using Core::Inventory::InventoryService;
using Core::Inventory::Items::ItemContext;

namespace {

class StockItem final : public ItemContext {
public:
    // The flag decides whether the item has a quantity at all, which is one of the conditions for
    // being carried to the next body.
    explicit StockItem(bool counted) {
        _maxQuantity = 10;
        HasQuantity = counted;
    }
};

/// Items whose catalogue id ends in "s" (grenades, mines) count a quantity.
struct StockFactory final : Core::Factory::IInventoryItemsFactory {
    Item* Create(const std::string& invObjId, Transform* parent, Core::Entity::EntityContext* owner,
                 const std::string& itemId, bool savable) override {
        auto* go = GameObject::Create(itemId);
        go->GetTransform().SetParent(parent);
        // Reads the last character, so the id must not be empty. "c4s" is counted, while "pistol"
        // and the one-letter ids of the cycling cases are not.
        auto* item = go->AddComponent<StockItem>(itemId.back() == 's');
        item->ItemId = itemId;
        item->Savable = savable;
        item->SetOwner(owner);
        return item;
    }
};

// Catalogue id and object id are the same here. Savable defaults to true, so a test has to opt out
// for an item that must stay behind.
Db::InventoryObjectData Record(const std::string& id, bool savable = true) {
    FieldJson::Reader reader;
    return reader.Record<Db::InventoryObjectData>(
        Json{{"Id", id}, {"InventoryObjectId", id}, {"Savable", savable}});
}

/// The "SwitchWeapon" presses of a test.
struct ScriptedInput final : Core::Services::Input::IInputService {
    // One subject serves as the stream for whatever button is observed, so OnNext acts as a press
    // for each subscriber.
    std::shared_ptr<Rx::Subject<Rx::Unit>> Switch = std::make_shared<Rx::Subject<Rx::Unit>>();
    // Since the streams are shared, a press can't tell which button a service listens to; the
    // names asked for are kept here to check that separately.
    std::vector<std::string> Observed;
    float GetAxis(const std::string&) override { return 0; }
    float GetAxisRaw(const std::string&) override { return 0; }
    bool GetButtonDown(const std::string&) override { return false; }
    bool GetButton(const std::string&) override { return false; }
    bool GetButtonUp(const std::string&) override { return false; }
    Rx::Stream<float> ObserveGetAxis(const std::string&) override { return Rx::Stream<float>(); }
    Rx::Stream<Vector2> ObserveGetAxis2D(const std::string&, const std::string&) override {
        return Rx::Stream<Vector2>();
    }
    Rx::Stream<Vector2> ObserveGetAxis2DRaw(const std::string&, const std::string&) override {
        return Rx::Stream<Vector2>();
    }
    Rx::Stream<Rx::Unit> ObserveGetButtonDown(const std::string& name) override {
        Observed.push_back(name);
        return Rx::Stream<Rx::Unit>(Switch);
    }
    Rx::Stream<Rx::Unit> ObserveGetButtonUp(const std::string&) override { return Rx::Stream<Rx::Unit>(); }
    Rx::Stream<bool> ObserveGetButton(const std::string&) override { return Rx::Stream<bool>(); }
};

class InventoryServiceTest : public EngineTest {
protected:
    InventoryServiceTest() {
        Async::Scheduler::Install();
        Di::ContainerBuilder builder;
        builder.RegisterInstance(std::make_shared<StockFactory>()).As<Core::Factory::IInventoryItemsFactory>();
        builder.Register<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        builder.Register<Msg::MessageBroker<PlayerContextChangedMessage>>().AsImplementedInterfaces();
        builder.RegisterInstance(scriptedInput).As<Core::Services::Input::IInputService>();
        // AsSelf is needed because the fixture resolves the concrete service below, next to the
        // interfaces it is registered under.
        builder.Register<InventoryService>().AsImplementedInterfaces().AsSelf();
        builder.Register<Core::Services::SwitchItemService>().AsImplementedInterfaces().AsSelf();
        container = builder.Build();
        NextFrame(); // the start phase runs at the next frame
        service = container->Resolve<InventoryService>();
        // Resolved from the same container as the service, so what the tests publish reaches the
        // service through the registered broker.
        publisher = container->Resolve<Msg::IPublisher<PlayerContextChangedMessage>>();
        gravyGun = std::make_shared<Db::InventoryObjectDataSo>();
        // Not savable, so a body change leaves the physics tool behind. Each body made by MakeBody
        // gets its own entry instead of a carried duplicate.
        gravyGun->Model = Record("gravy_gun", false);
        controller = GameObject::Create("Controller")->AddComponent<Core::Entity::Characters::Adapters::PlayerCharacterAdapter>();
        // The adapter's reference is what identifies the physics tool for a body; the last test
        // clears it to get a player without one.
        controller->GravyGun = gravyGun;
    }
    ~InventoryServiceTest() override {
        // Services are disposed while the bodies and the controller still exist, and the scene is
        // cleared after that.
        container->Dispose();
        SceneManager::Reset();
    }

    /// A body with an inventory holding `ids` (quantity 1 each) and the physics tool at index 1, bound to the player.
    CharacterContext* MakeBody(const std::string& name, std::initializer_list<const char*> ids) {
        auto* go = GameObject::Create(name);
        auto* body = go->AddComponent<CharacterContext>();
        auto* inventory = go->AddComponent<BaseInventory>();
        body->Inventory = inventory;
        body->CurrentAdapter = controller;
        // The body already refers to its inventory and adapter when the inventory is initialized
        // with it as owner.
        inventory->Initialize(body, *container);
        for (const char* id : ids) inventory->AddItem(Record(id), 1);
        // The minimum keeps the index within the list: an empty inventory gets the tool at 0,
        // others at 1. Thus {"pistol", "bat", "grenades"} becomes pistol, gravy_gun, bat,
        // grenades, and every id after the first sits one slot higher than in the argument list.
        inventory->InsertItem(gravyGun->Model, std::min(1, inventory->InventoryItems().Count()), 0);
        return body;
    }
    /// Announces the swap from `from` to `to` as the spawn service does.
    void Swap(CharacterContext* from, CharacterContext* to) {
        // The old body is announced as leaving before the new one arrives, both within one frame.
        // For the first body there is nothing to leave, so null skips this message.
        if (from) publisher->Publish(PlayerContextChangedMessage{false, from});
        publisher->Publish(PlayerContextChangedMessage{true, to});
    }
    static std::vector<std::string> Ids(const CharacterContext* body) {
        std::vector<std::string> ids;
        for (const auto& e : body->Inventory->InventoryItems()) ids.push_back(e.Id());
        return ids;
    }
    static std::string Selected(const CharacterContext* body) {
        ItemContext* item = body->Inventory->SelectedItem();
        return item ? item->ItemId : "none";
    }
    static int Quantity(const CharacterContext* body, const std::string& id) {
        for (const auto& e : body->Inventory->InventoryItems())
            if (e.Id() == id) return e.ItemContext->CurrentQuantity();
        // Tells a missing entry from one that is held with a quantity of 0.
        return -1;
    }
    // Frames run only when a test asks for them, so work deferred by a frame stays pending until
    // this is called.
    static void NextFrame() { FrameLoop::RunFrame(1.0f / 60.0f); }

    // Initialized before the constructor body registers it, and kept here so tests can press the
    // button later.
    std::shared_ptr<ScriptedInput> scriptedInput = std::make_shared<ScriptedInput>();
    std::shared_ptr<Di::Container> container;
    std::shared_ptr<InventoryService> service;
    std::shared_ptr<Msg::IPublisher<PlayerContextChangedMessage>> publisher;
    std::shared_ptr<Db::InventoryObjectDataSo> gravyGun;
    // Raw pointer to a component in the scene, valid until the destructor resets the scene.
    Core::Entity::Characters::Adapters::PlayerCharacterAdapter* controller = nullptr;
};

TEST_F(InventoryServiceTest, ABodyChangeCarriesOnlySavableConsumablesWithACount) {
    // With the tool inserted the slots are pistol 0, gravy_gun 1, grenades 2, mines 3 and c4s 4.
    CharacterContext* first = MakeBody("First", {"pistol", "grenades", "mines", "c4s"});
    Swap(nullptr, first);
    // Raises the grenades from 1 to 3, the count that is carried over.
    first->Inventory->AddItem(Record("grenades"), 2);
    // Slot 4 is c4s; its entry stays in the list with a count of 0.
    first->Inventory->InventoryItems()[4].ItemContext->SetCurrentQuantity(0);
    BaseInventory* firstInventory = first->Inventory.Get();
    // Has a count of 3 but is not savable, so a count alone is shown not to be enough.
    firstInventory->AddItem(Record("flares", false), 3);

    CharacterContext* second = MakeBody("Second", {"rifle", "grenades"});
    Swap(first, second);
    EXPECT_EQ(Ids(second), (std::vector<std::string>{"rifle", "gravy_gun", "grenades", "mines"}))
        << "pistol (no count), the emptied charge, the unsavable flares and the physics tool stay behind";
    // The second body starts with 1 and receives the 3 carried over. The refill keeps the entry in
    // its place, while mines is appended behind it.
    EXPECT_EQ(Quantity(second, "grenades"), 4) << "a default item already held is refilled by the carried count";
    EXPECT_EQ(Quantity(second, "mines"), 1);
    EXPECT_EQ(service->CurrentPlayerInventory(), second->Inventory.Get());
    EXPECT_EQ(service->CurrentContext(), second);
}

TEST_F(InventoryServiceTest, TheSameSlotIsSelectedAgainOneFrameAfterTheChange) {
    CharacterContext* first = MakeBody("First", {"pistol", "bat", "grenades"});
    Swap(nullptr, first);
    // Slot 3 holds grenades because the tool takes slot 1.
    first->Inventory->TrySelectItem(3);
    EXPECT_EQ(service->SelectedItem().Value()->ItemId, "grenades");

    CharacterContext* second = MakeBody("Second", {"rifle", "knife", "sniper"});
    Swap(first, second);
    EXPECT_EQ(Selected(second), "none") << "nothing is selected within the change";
    NextFrame();
    // Before the carry the second body holds rifle, gravy_gun, knife and sniper. The carried
    // grenades are appended at slot 4, so they don't shift the remembered slot.
    EXPECT_EQ(Ids(second)[3], "sniper");
    EXPECT_EQ(Selected(second), "sniper") << "slot 3 again, whatever it holds now";
}

TEST_F(InventoryServiceTest, AShorterInventorySelectsThePhysicsTool) {
    CharacterContext* first = MakeBody("First", {"pistol", "bat", "knife"});
    Swap(nullptr, first);
    // Slot 3 is the knife. The second body ends up with only rifle and gravy_gun, since none of
    // the first body's items has a count to carry, so slot 3 doesn't exist there.
    first->Inventory->TrySelectItem(3);
    CharacterContext* second = MakeBody("Second", {"rifle"});
    Swap(first, second);
    NextFrame();
    EXPECT_EQ(Selected(second), "gravy_gun");
}

struct SwitchCase {
    const char* Name;
    std::vector<const char*> Held;
    // An index into Held; a negative value means that nothing is selected before the press.
    int SelectedIndex;
    const char* Expected;
};

class WeaponCycling : public InventoryServiceTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(WeaponCycling, SwitchWeaponSelectsTheEntryAfterTheHeldOne) {
    // The body is built by hand because MakeBody would insert the physics tool and shift the
    // indexes of the table.
    auto* go = GameObject::Create("Body");
    auto* body = go->AddComponent<CharacterContext>();
    auto* inventory = go->AddComponent<BaseInventory>();
    body->Inventory = inventory;
    inventory->Initialize(body, *container);
    for (const char* id : GetParam().Held) inventory->AddItem(Record(id), 1);
    Swap(nullptr, body);
    // No frame runs between the swap and the press, so the selection deferred by one frame can't
    // interfere, and the negative index really starts with nothing held.
    if (GetParam().SelectedIndex >= 0) inventory->TrySelectItem(GetParam().SelectedIndex);
    scriptedInput->Switch->OnNext(Rx::Unit{});
    EXPECT_EQ(Selected(body), GetParam().Expected);
}

// With three entries, the step after index 2 is 3, which wraps to 0; index 1 goes to 2. Having
// nothing held counts as standing before the first entry, and an empty list must not be indexed at
// all.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponCycling,
                         ::testing::Values(SwitchCase{"FromTheLastWrapsToTheFirst", {"a", "b", "c"}, 2, "a"},
                                           SwitchCase{"FromTheMiddle", {"a", "b", "c"}, 1, "c"},
                                           SwitchCase{"NothingHeldSelectsTheFirst", {"a", "b", "c"}, -1, "a"},
                                           SwitchCase{"EmptyInventorySelectsNothing", {}, -1, "none"}),
                         [](const ::testing::TestParamInfo<SwitchCase>& paramInfo) { return paramInfo.param.Name; });

TEST_F(InventoryServiceTest, SwitchWeaponListensToItsButtonAndDoesNothingForADeadBody) {
    // No body exists yet, so the button must have been observed during the fixture's start frame
    // and not on a body change.
    EXPECT_NE(std::find(scriptedInput->Observed.begin(), scriptedInput->Observed.end(),
                        std::string(Utils::Constants::InputConsts::SWITCH_WEAPON)),
              scriptedInput->Observed.end());
    CharacterContext* body = MakeBody("Body", {"pistol", "bat"});
    Swap(nullptr, body);
    body->Inventory->TrySelectItem(0);
    body->Health().ForceDeath();
    // The slots are pistol, gravy_gun and bat, so for a living body this press would select
    // gravy_gun.
    scriptedInput->Switch->OnNext(Rx::Unit{});
    EXPECT_EQ(Selected(body), "pistol");
}

} // namespace

namespace {

TEST_F(InventoryServiceTest, ABodyWithoutThePhysicsToolHoldsItsFirstItem) {
    // Clears only the adapter's reference. The body is then assembled by hand, because MakeBody
    // would still insert the tool from the fixture's own pointer.
    controller->GravyGun.reset();
    auto* go = GameObject::Create("Body");
    auto* body = go->AddComponent<CharacterContext>();
    auto* inventory = go->AddComponent<BaseInventory>();
    body->Inventory = inventory;
    body->CurrentAdapter = controller;
    inventory->Initialize(body, *container);
    inventory->AddItem(Record("pistol"), 0);
    inventory->AddItem(Record("grenades"), 0);
    Swap(nullptr, body);
    // There was no previous body and so no slot to restore; without a tool to fall back on, the
    // first entry is chosen once the deferred frame has run.
    NextFrame();
    EXPECT_EQ(Selected(body), "pistol");
}

} // namespace
