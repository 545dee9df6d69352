#pragma once
// The HUD's inventory strip: one icon per entry of the player's current inventory, in its order,
// the selected item's icon opaque. Tapping an icon selects its item; selections made elsewhere move
// the highlight. The strip is rebuilt from each new inventory (after every body change), and follows
// that inventory's additions and removals until the next rebuild.
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewView.h"

#include "Plugins/WirraUi/UiController.h"
#include "Scripts/Core/Inventory/InventoryService.h"

#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"

#include <memory>
#include <vector>

namespace Ui::Sandbox::InventoryPreview {

class InventoryPreviewController final
    : public WirraUi::UiController<InventoryPreviewView, Engine::Di::IPostInitializable, Engine::Di::IDisposable> {
public:
    InventoryPreviewController(std::shared_ptr<InventoryPreviewView> view,
                               std::shared_ptr<Core::Inventory::IInventoryService> inventoryService);

    /// Follows the selection and the inventory changes for the view's life; hides an empty strip.
    void PostInitialize() override;
    /// Ends every subscription.
    void Dispose() override;

    /// The icons in strip order.
    std::vector<InventoryPreviewItem*> Items() const;
    /// The highlighted icon; null when none.
    InventoryPreviewItem* SelectedItem() const { return _selectedItem.Get(); }

private:
    void Rebuild(Core::Inventory::IInventory* inventory);
    void DestroyIcons();
    void CreateIcon(Core::Inventory::Items::ItemContext* item);
    void DeleteIcon(Core::Inventory::Items::ItemContext* item);
    void OnSelectionChanged(Core::Inventory::Items::ItemContext* item);
    void OnIconTap(InventoryPreviewItem& icon);

    std::shared_ptr<Core::Inventory::IInventoryService> _inventoryService;
    std::vector<Engine::Handle<InventoryPreviewItem>> _inventoryPreviewItems;
    Engine::Handle<InventoryPreviewItem> _selectedItem;
    /// The selection and inventory-change subscriptions.
    Engine::Rx::CompositeDisposable _subscriptions;
    /// The additions and removals of the inventory shown, replaced at each rebuild.
    std::shared_ptr<Engine::Rx::CompositeDisposable> _inventorySubscriptions;
};

} // namespace Ui::Sandbox::InventoryPreview
