// The HUD's inventory strip in the running game: one icon per entry of the player's inventory, in
// order, the selected item's icon highlighted; a tap on an icon selects its item; a body change
// rebuilds the strip from the new inventory, with nothing of the old one left highlighted.
#include "game/PlayerGameFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/InventoryService.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewController.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Core::Inventory::Items::ItemContext;
using Ui::Sandbox::InventoryPreview::InventoryPreviewController;
using Ui::Sandbox::InventoryPreview::InventoryPreviewItem;

// The strip is checked against its source: Held lists the items of the body's inventory, Shown
// lists those behind the icons, and the two must match after each change. The selection is held by
// the service, the inventory and the strip, and the tests follow it from one to the others. Body()
// is asked afresh each time, because a body change replaces the inventory with it.
class InventoryPreviewControllerTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        ASSERT_NE(Body(), nullptr);
        RunFrames(2); // the body's first item is selected a frame after it is bound
        strip = Sandbox()->Resolve<InventoryPreviewController>();
        inventoryService = Sandbox()->Resolve<Core::Inventory::IInventoryService>();
    }
    /// The items of the body's inventory, in order.
    std::vector<ItemContext*> Held() const {
        // The lists hold the item objects themselves, so comparing them tests identity and order,
        // and two items with the same id would not pass for each other.
        std::vector<ItemContext*> items;
        for (const auto& entry : Body()->Inventory->InventoryItems()) items.push_back(entry.ItemContext.Get());
        return items;
    }
    /// The items the strip's icons show, in order.
    std::vector<ItemContext*> Shown() const {
        std::vector<ItemContext*> items;
        for (InventoryPreviewItem* icon : strip->Items()) items.push_back(icon->CurrentInvItem());
        return items;
    }
    // Gives null when no icon shows the item. The pointer is only compared and not read, so an
    // item that has just been removed can still be asked about.
    InventoryPreviewItem* IconOf(const ItemContext* item) const {
        for (InventoryPreviewItem* icon : strip->Items())
            if (icon->CurrentInvItem() == item) return icon;
        return nullptr;
    }
    /// A finger's tap on the middle of `icon` as laid out on the screen.
    static void Tap(InventoryPreviewItem& icon) {
        // The layout is run here because icons may have been added or moved since the last frame,
        // and the tap needs their present place.
        Engine::UI::UiSystem::Layout();
        const Engine::Vector2 at = icon.GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
        Engine::UI::UiSystem::PointerDown(0, at);
        Engine::UI::UiSystem::PointerUp(0, at);
    }
    /// The icon's alpha once a fade has run out.
    static float SettledAlpha(InventoryPreviewItem& icon) {
        // The frames run for the whole game, so one call settles the fades of the other icons too,
        // and their alpha can then be read directly.
        RunFrames(30);
        return icon.IcoImg()->GetColor().a;
    }

    std::shared_ptr<InventoryPreviewController> strip;
    std::shared_ptr<Core::Inventory::IInventoryService> inventoryService;
};

TEST_F(InventoryPreviewControllerTest, TheStripShowsTheInventoryInOrderWithTheSelectedItemHighlighted) {
    // With a single item neither the order nor the look of an unselected icon would be tested.
    ASSERT_GE(Held().size(), 2u);
    EXPECT_EQ(Shown(), Held());
    ItemContext* selected = inventoryService->SelectedItem().Value();
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(strip->SelectedItem(), nullptr);
    EXPECT_EQ(strip->SelectedItem()->CurrentInvItem(), selected);
    for (InventoryPreviewItem* icon : strip->Items()) {
        EXPECT_EQ(icon->IcoImg()->Sprite(), icon->CurrentInvItem()->InvIco) << "each icon shows its item's icon";
        EXPECT_FALSE(icon->IcoImg()->Sprite().empty()) << icon->CurrentInvItem()->ItemId << " has a strip icon";
    }
    EXPECT_FLOAT_EQ(SettledAlpha(*strip->SelectedItem()), strip->SelectedItem()->DefaultColorAlpha());
    for (InventoryPreviewItem* icon : strip->Items()) {
        if (icon != strip->SelectedItem()) {
            EXPECT_FLOAT_EQ(icon->IcoImg()->GetColor().a, InventoryPreviewItem::TRANSPARENT_ALPHA);
        }
    }

    FieldJson::Reader records;
    Body()->Inventory->AddItem(
        records.Record<Db::InventoryObjectData>(Engine::Json{{"Id", "grenade"}, {"InventoryObjectId", "grenade_item"}}),
        2);
    // No frame runs between the addition and this check, so the strip has to follow the inventory
    // at once.
    EXPECT_EQ(Shown(), Held()) << "an added item gets its icon at the end";
}

TEST_F(InventoryPreviewControllerTest, TappingAnIconSelectsItsItemAndTappingTheHighlightedOneDoesNothing) {
    ItemContext* before = inventoryService->SelectedItem().Value();
    ItemContext* other = nullptr;
    // The loop ends on the last item that is not selected; which one it is does not matter to the
    // test.
    for (ItemContext* item : Held())
        if (item != before) other = item;
    ASSERT_NE(other, nullptr);
    InventoryPreviewItem* icon = IconOf(other);
    ASSERT_NE(icon, nullptr);
    // Remembered before the tap, because afterwards the strip names the new icon and the old one
    // could not be checked for losing its highlight.
    InventoryPreviewItem* previous = strip->SelectedItem();

    Tap(*icon);
    EXPECT_EQ(inventoryService->SelectedItem().Value(), other) << "the tap selects the icon's item";
    // The body's own inventory must agree with the service, or the HUD would show one item while
    // the body holds another.
    EXPECT_EQ(Body()->Inventory->SelectedItem(), other);
    EXPECT_EQ(strip->SelectedItem(), icon);
    EXPECT_FLOAT_EQ(SettledAlpha(*icon), icon->DefaultColorAlpha());
    ASSERT_NE(previous, nullptr);
    EXPECT_FLOAT_EQ(previous->IcoImg()->GetColor().a, InventoryPreviewItem::TRANSPARENT_ALPHA);

    int changes = 0;
    // Subscribing calls back at once with the present value, so the counter is already 1 before
    // the tap and must stay there.
    auto subscription = inventoryService->SelectedItem().Subscribe([&](ItemContext*) { ++changes; });
    Tap(*icon);
    // Ended before the test goes on, since the callback refers to a local counter.
    subscription->Dispose();
    EXPECT_EQ(changes, 1) << "only the replayed value: tapping the highlighted icon selects nothing";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

TEST_F(InventoryPreviewControllerTest, RemovingTheSelectedItemMovesTheHighlightToTheNextSelection) {
    ItemContext* selected = inventoryService->SelectedItem().Value();
    ASSERT_NE(selected, nullptr);
    InventoryPreviewItem* removedIcon = IconOf(selected);
    ASSERT_EQ(strip->SelectedItem(), removedIcon);
    // From here on the selected pointer serves as an address only, since the item behind it may be
    // gone.
    Body()->Inventory->RemoveItem(selected->ItemId);
    EXPECT_EQ(IconOf(selected), nullptr);
    EXPECT_EQ(Shown(), Held());
    // The test does not prescribe which entry comes next, only that there is one and that the
    // strip highlights the same one.
    ItemContext* next = inventoryService->SelectedItem().Value();
    ASSERT_NE(next, nullptr) << "the inventory selects another entry";
    ASSERT_NE(strip->SelectedItem(), nullptr);
    EXPECT_EQ(strip->SelectedItem()->CurrentInvItem(), next);
}

TEST_F(InventoryPreviewControllerTest, ABodyChangeRebuildsTheStripFromTheNewInventoryAndLeavesTheOldOne) {
    // Handles turn false when their object is destroyed, which plain pointers cannot show; the
    // check at the end relies on that.
    std::vector<Engine::Handle<InventoryPreviewItem>> oldIcons;
    for (InventoryPreviewItem* icon : strip->Items()) oldIcons.emplace_back(icon);
    Engine::Handle<Core::Inventory::BaseInventory> oldInventory(Body()->Inventory.Get());
    FieldJson::Reader records;
    const auto grenade =
        records.Record<Db::InventoryObjectData>(Engine::Json{{"Id", "grenade"}, {"InventoryObjectId", "grenade_item"}});
    // The moment the new inventory is announced, after the strip's own rebuild: the old body is not
    // freed before the frame ends, and an item it gains then must not reach the new strip.
    bool highlightedOnRebuild = true;
    auto subscription = inventoryService->InventoryChanged().Subscribe([&](Core::Inventory::IInventory*) {
        highlightedOnRebuild = strip->SelectedItem() != nullptr;
        // The handle is tested first because the callback must not touch an inventory that has
        // already been destroyed.
        if (oldInventory) oldInventory->AddItem(grenade, 1);
    });
    // The new body is made within this call, so the callback has run by the time it returns and
    // the subscription can end before any frame.
    spawnService->CreatePlayerContext("rifleman");
    subscription->Dispose();
    ASSERT_NE(Body(), nullptr);
    // Checked before a frame runs, while the grenade has just gone to the old inventory: a strip
    // still listening there would show one icon too many.
    EXPECT_EQ(Shown(), Held()) << "the strip shows the rifleman's inventory and nothing of the old one";
    // Gives the old body time to be freed and the new one time to select its first item, which
    // happens a frame after binding.
    RunFrames(3);
    // The flag starts as true, so this also fails if the inventory change was never announced.
    EXPECT_FALSE(highlightedOnRebuild) << "no icon of the old strip stays highlighted";
    EXPECT_EQ(Shown(), Held());
    for (const auto& icon : oldIcons) EXPECT_FALSE(icon) << "the old icons are gone";
    ASSERT_NE(strip->SelectedItem(), nullptr) << "the reselected item is highlighted";
    EXPECT_EQ(strip->SelectedItem()->CurrentInvItem(), inventoryService->SelectedItem().Value());
}

} // namespace
