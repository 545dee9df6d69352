// The HUD's action buttons in the running game: selecting an item shows exactly the touch buttons of
// its action slots, with their icons, and hides the others; the buttons beside them follow the body;
// a counted item shows its quantity, which follows its throws and clears once nothing is selected.
#include "game/PlayerGameFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/InventoryService.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"
#include "Scripts/Ui/Sandbox/PlayerInput/AimInputActionButton.h"
#include "Scripts/Ui/Sandbox/PlayerInput/InputButtonElement.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"
#include "Scripts/Utils/Constants/InputConsts.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

using Core::Actions::ActionKey;
using Ui::Sandbox::PlayerInput::PlayerInputController;
using Ui::Sandbox::PlayerInput::PlayerInputView;
using Ui::Sandbox::PlayerInput::TactylInputActionButton;

// The loops below walk these five slots. A slot left out of this list would not be reported by
// ShownSlots, so a comparison of shown buttons would miss it.
constexpr ActionKey ALL_KEYS[] = {ActionKey::MainAction, ActionKey::ActionOne, ActionKey::ActionTwo,
                                  ActionKey::ActionThird, ActionKey::AimButton};

// Resolves the HUD's controller and view from the running sandbox scope once the player has a
// body, so the tests look at the live HUD. The tests change the inventory, body, aim or camera and
// then read the buttons back through the helpers here.
class PlayerInputControllerTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        ASSERT_NE(Body(), nullptr);
        RunFrames(2); // the body's first item is selected a frame after it is bound
        controller = Sandbox()->Resolve<PlayerInputController>();
        view = Sandbox()->Resolve<PlayerInputView>();
    }
    /// Gives the body catalogue item `id` (factory key `key`) with `quantity` and selects it.
    Core::Inventory::Items::ItemContext* Hold(const std::string& id, const std::string& key, int quantity) {
        auto* inventory = Body()->Inventory.Get();
        bool held = false;
        // An item already in the inventory is selected as it is and `quantity` is then ignored.
        // The value counts only when the item has to be added.
        for (const auto& entry : inventory->InventoryItems()) held = held || entry.Id() == id;
        if (!held) {
            FieldJson::Reader records;
            inventory->AddItem(
                records.Record<Db::InventoryObjectData>(Engine::Json{{"Id", id}, {"InventoryObjectId", key}}),
                quantity);
        }
        // EXPECT is used because a fatal ASSERT can stand only in a function returning void, and
        // this one returns the item.
        EXPECT_TRUE(inventory->TrySelectItem(id));
        RunFrames(2);
        return inventory->SelectedItem();
    }
    TactylInputActionButton* Button(ActionKey key) const {
        // The cast gives null both for a slot without an element and for an element of another
        // type, so callers check before they use it.
        return dynamic_cast<TactylInputActionButton*>(controller->ButtonElement(key));
    }
    /// The item slots whose touch buttons show.
    std::set<ActionKey> ShownSlots() const {
        // A set makes the comparison independent of the order of the slots. A slot without a touch
        // button counts as not shown here, so the test that every slot has its button is a
        // separate one.
        std::set<ActionKey> shown;
        for (ActionKey key : ALL_KEYS) {
            TactylInputActionButton* button = Button(key);
            if (button && button->ControlButton() && button->ControlButton()->IsShown()) shown.insert(key);
        }
        return shown;
    }
    bool AdditionalShown(const std::string& objectName) const {
        auto* button = PlayerInputView::FindControlButton(*view->Panel(), objectName);
        // False stands for a missing button as well as a hidden one. A test that expects a button
        // to go first sees it shown, which proves the name is found.
        return button && button->IsShown();
    }

    std::shared_ptr<PlayerInputController> controller;
    std::shared_ptr<PlayerInputView> view;
};

TEST_F(PlayerInputControllerTest, EveryItemSlotHasItsTouchButtonBoundToTheInputItReads) {
    for (ActionKey key : ALL_KEYS) {
        TactylInputActionButton* button = Button(key);
        ASSERT_NE(button, nullptr) << "a HUD button for slot " << static_cast<int>(key);
        ASSERT_NE(button->ControlButton(), nullptr) << button->ControlButtonName();
        ASSERT_NE(button->IconImg(), nullptr) << button->ControlButtonName() << " has an icon image";
        // The aim slot reads the input "Aim"; the other four take their input name from
        // ToAxisName. A touch button with another name would press an input that its slot does not
        // read.
        const std::string inputName =
            key == ActionKey::AimButton ? "Aim" : Utils::Constants::InputConsts::ToAxisName(key);
        EXPECT_EQ(button->ControlButton()->ButtonName(), inputName) << "pressing it reaches the item's slot";
    }
}

// One item and the exact set of slots it should show. The inventory id and the factory key are
// separate because they can differ: the grenade has the id "grenade" and the key "grenade_item".
struct SelectionCase {
    const char* id;
    const char* factoryKey;
    std::set<ActionKey> shown;
};

class PlayerInputSelectionTest : public PlayerInputControllerTest,
                                 public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(PlayerInputSelectionTest, SelectingAnItemShowsExactlyTheButtonsOfItsSlotsWithTheirIcons) {
    // Start from an item with other slots, so every button the case hides was up before.
    Hold("gravy_gun", "gravy_gun", 0);
    auto* item = Hold(GetParam().id, GetParam().factoryKey, 1);
    ASSERT_NE(item, nullptr);
    // Confirms that the selection really moved on from the first item, since the checks below
    // would otherwise describe the wrong one.
    ASSERT_EQ(item->ItemId, GetParam().id);
    EXPECT_EQ(ShownSlots(), GetParam().shown);
    // The expected icons come from the selected item's own slots, so the case table needs no
    // sprite names and keeps working when an icon changes.
    for (const auto* slot : item->ActionProvider().ActionControllers()) {
        TactylInputActionButton* button = Button(slot->ActionKey());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IconImg()->Sprite(), slot->ActionData().Icon()) << "the slot's icon on its button";
        EXPECT_TRUE(button->IconImg()->GetGameObject().ActiveSelf());
        // Compares addresses: the button must hold this very slot object of the item, not one left
        // from the item selected before.
        EXPECT_EQ(button->EntityActionData(), slot);
    }
    for (const char* simple : {"Jump", "Sprint", "SwitchWeapon", "Camera_Switch"})
        EXPECT_TRUE(AdditionalShown(simple)) << simple << " stays up while the player has a body";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

// The last argument names each case after its item id. Test names must be unique and hold just
// letters, digits and underscores, so a new id has to meet that too.
INSTANTIATE_TEST_SUITE_P(
    ShippedItems, PlayerInputSelectionTest,
    ::testing::Values(SelectionCase{"pistol", "pistol", {ActionKey::MainAction, ActionKey::AimButton}},
                      SelectionCase{
                          "sniper", "sniper", {ActionKey::MainAction, ActionKey::AimButton, ActionKey::ActionOne}},
                      SelectionCase{"fists", "fists", {ActionKey::MainAction, ActionKey::ActionOne}},
                      SelectionCase{"grenade", "grenade_item", {ActionKey::MainAction, ActionKey::AimButton}}),
    [](const ::testing::TestParamInfo<SelectionCase>& paramInfo) { return std::string(paramInfo.param.id); });

TEST_F(PlayerInputControllerTest, NothingSelectedHidesEveryItemButtonButNotTheBodysButtons) {
    Hold("pistol", "pistol", 0);
    // Some buttons must be up first, or the empty set expected below would prove nothing.
    ASSERT_FALSE(ShownSlots().empty());
    Sandbox()->Resolve<Core::Inventory::IInventoryService>()->UnselectItem();
    RunFrames(1);
    EXPECT_TRUE(ShownSlots().empty());
    EXPECT_TRUE(AdditionalShown("Jump"));
}

TEST_F(PlayerInputControllerTest, AGrenadesQuantityShowsFollowsItsThrowsAndClearsWhenNothingIsSelected) {
    auto* grenades =
        dynamic_cast<Core::Inventory::Items::Weapon::ThrowableWeaponContext*>(Hold("grenade", "grenade_item", 3));
    ASSERT_NE(grenades, nullptr);
    ASSERT_NE(view->QuantityInfoHolder(), nullptr);
    EXPECT_TRUE(view->QuantityInfoHolder()->ActiveSelf()) << "a counted item shows its count";
    EXPECT_EQ(view->QuantityInfo()->Text(), "3");

    // The item is destroyed when its last grenade is thrown. The handle then turns false, while
    // the raw pointer would dangle, so the loop asks the handle.
    Engine::Handle<Core::Inventory::Items::ItemContext> held(grenades);
    // Use(true) is called once and not followed by Use(false); the further throws come while the
    // frames run.
    grenades->Use(true);
    std::vector<std::string> seen{view->QuantityInfo()->Text()};
    // The limit of 480 frames ends the loop if the grenades are not used up, and the assertion
    // after it then fails instead of the test hanging.
    for (int i = 0; i < 8 * 60 && held; ++i) {
        RunFrames(1);
        // Notes changes of the text, not frames: "3" standing for many frames stays one entry, so
        // three grenades give 3, 2, 1.
        if (view->QuantityInfo()->Text() != seen.back()) seen.push_back(view->QuantityInfo()->Text());
    }
    ASSERT_FALSE(held) << "the last grenade thrown removes the item";
    // Checked before the comparison because begin() + 3 needs three entries. Whatever the label
    // shows after "1" is left out of the comparison.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3), (std::vector<std::string>{"3", "2", "1"}))
        << "each throw counts down";
    EXPECT_FALSE(view->QuantityInfoHolder()->ActiveSelf()) << "the item selected next counts nothing";

    // The first stack is gone by now, so Hold adds a new one and its quantity of 2 takes effect.
    Hold("grenade", "grenade_item", 2);
    ASSERT_EQ(view->QuantityInfo()->Text(), "2");
    // Fetched before the selection is cleared, because SelectedItem would no longer give the
    // grenades afterwards.
    auto* again = Body()->Inventory->SelectedItem();
    Sandbox()->Resolve<Core::Inventory::IInventoryService>()->UnselectItem();
    // No frame runs after UnselectItem, so the count has to be hidden and cleared within that
    // call.
    EXPECT_FALSE(view->QuantityInfoHolder()->ActiveSelf());
    EXPECT_EQ(view->QuantityInfo()->Text(), "") << "nothing selected clears the count";
    // The stack is still in the inventory and its quantity can change. A label still subscribed to
    // it would now read "1".
    again->SetCurrentQuantity(1);
    EXPECT_EQ(view->QuantityInfo()->Text(), "") << "and the label no longer follows the grenades";
    EXPECT_TRUE(ShownSlots().empty());
}

TEST_F(PlayerInputControllerTest, AnUncountedItemHidesTheQuantityAndTheLabelStopsFollowingTheItemBefore) {
    auto* grenades = Hold("grenade", "grenade_item", 3);
    ASSERT_NE(grenades, nullptr);
    Hold("pistol", "pistol", 0);
    EXPECT_FALSE(view->QuantityInfoHolder()->ActiveSelf());
    // The count goes from 3 to 1 while the pistol is selected. The check below asks just that the
    // label is not "1", leaving open what text the hidden label holds.
    grenades->SetCurrentQuantity(1);
    EXPECT_NE(view->QuantityInfo()->Text(), "1") << "the grenades' count no longer reaches the label";
}

TEST_F(PlayerInputControllerTest, LosingTheBodyHidesTheBodysButtonsAndANewBodyShowsThemAgain) {
    ASSERT_TRUE(AdditionalShown("Jump"));
    // What the body's buttons look like at each body change the controller announces.
    std::vector<std::pair<bool, bool>> seen; // {has a body, Jump shown}
    // The callback reads the HUD at the moment of the announcement, not after the frame, so the
    // buttons must already be up to date when this subscriber is called.
    auto subscription =
        Controller()->ContextChanged()->Subscribe([&](Core::Entity::Characters::CharacterContext* body) {
            seen.emplace_back(body != nullptr, AdditionalShown("Jump"));
        });
    // Creating a player while one exists replaces the body. The change is announced twice, first
    // with null and then with the new body, which gives the two pairs expected below.
    spawnService->CreatePlayerContext("pistolman");
    RunFrames(3);
    // The callback holds a reference to the local `seen`, so the subscription has to end before
    // the test returns.
    subscription->Dispose();
    ASSERT_NE(Body(), nullptr);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}))
        << "hidden while the old body goes, shown for the new one";
    EXPECT_TRUE(AdditionalShown("Jump"));
}

TEST_F(PlayerInputControllerTest, AnAimButtonShowsOnlyWhileAimingInTheThirdPersonView) {
    // The shipped HUD has no aim-following button yet: one is made here over the panel's "Restart"
    // button, which nothing else of the HUD drives, and set up as the controller sets up its own.
    Engine::GameObject* object = Engine::GameObject::Create("AimButton");
    object->GetTransform().SetParent(&view->GetTransform(), false);
    auto* button = object->AddComponent<Ui::Sandbox::PlayerInput::AimInputActionButton>();
    // The button's name, the player adapter and the injected services are all in place before
    // Init, after which the control button must have been found.
    button->SetControlButtonName("Restart");
    button->PlayerAdapter = Controller();
    Sandbox()->Inject(*button);
    button->Init();
    ASSERT_NE(button->ControlButton(), nullptr);
    auto shown = [&] { return button->ControlButton()->IsShown(); };

    Hold("pistol", "pistol", 0);
    auto* aim = Controller()->AimController.Get();
    ASSERT_NE(aim, nullptr);
    // In first person the button would be hidden whatever the aim, and the "not aiming" check
    // below would pass for the wrong reason.
    ASSERT_TRUE(cameraService->IsThirdPerson());
    aim->SetAimState(Core::Entity::Characters::Adapters::AimState::Default);
    EXPECT_FALSE(shown()) << "not aiming";
    aim->SetAimState(Core::Entity::Characters::Adapters::AimState::Aim);
    EXPECT_TRUE(shown());
    aim->SetAimState(Core::Entity::Characters::Adapters::AimState::Sniper);
    EXPECT_TRUE(shown());
    // The cast reaches the concrete service, through which the test switches the view.
    auto* camera = dynamic_cast<Core::CameraSystem::CameraService*>(cameraService.get());
    ASSERT_NE(camera, nullptr);
    camera->SetFirstPerson();
    EXPECT_FALSE(shown()) << "hidden in the first-person view";
    // Moves from Sniper to Aim while in first person: a change of aim must not bring the button
    // back by itself.
    aim->SetAimState(Core::Entity::Characters::Adapters::AimState::Aim);
    EXPECT_FALSE(shown()) << "whatever the aim state";
    // The aim state was last set in first person, so the button must combine the current aim with
    // the current view, not restore what it showed before.
    camera->SetThirdPerson();
    EXPECT_TRUE(shown()) << "back in third person it follows the aim again";
    EXPECT_TRUE(button->IsValidAction(Body()->Inventory->SelectedItem())) << "the pistol can aim";
}

} // namespace
