/*
 * Keeps a row of icons in step with the current inventory and its selection. PostInitialize
 * subscribes to the service: an inventory change goes to Rebuild, which clears the row, creates
 * icons for the entries and then follows additions and removals through CreateIcon and DeleteIcon,
 * while a selection change goes to OnSelectionChanged. A tap takes the opposite path, from
 * OnIconTap to the service. Both paths share _selectedItem and compare against it first, so a
 * selection already shown is not applied twice.
 */
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewController.h"

#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Ui::Sandbox::InventoryPreview {

using Core::Inventory::ItemInvPair;
using Core::Inventory::Items::ItemContext;

InventoryPreviewController::InventoryPreviewController(
    std::shared_ptr<InventoryPreviewView> view, std::shared_ptr<Core::Inventory::IInventoryService> inventoryService)
    : UiController(std::move(view)), _inventoryService(std::move(inventoryService)) {}

void InventoryPreviewController::PostInitialize() {
    InventoryPreviewView* view = View();
    if (!view) return;
    const Engine::CancellationToken lifetime = view->DestroyToken();
    // Held in _subscriptions and also tied to the view's token, so it ends at Dispose or when the
    // view is destroyed, whichever comes first.
    _subscriptions.Add(Engine::Rx::AddTo(
        _inventoryService->SelectedItem().Subscribe([this](ItemContext* item) { OnSelectionChanged(item); }),
        lifetime));
    _subscriptions.Add(Engine::Rx::AddTo(
        _inventoryService->InventoryChanged().Subscribe([this](Core::Inventory::IInventory* inv) { Rebuild(inv); }),
        lifetime));
    // Checked after subscribing: if a stream delivers its current value at once, Rebuild has
    // already filled the strip. A holder hidden here is shown again by CreateIcon.
    if (_inventoryPreviewItems.empty())
        if (Engine::GameObject* holder = view->Holder()) holder->SetActive(false);
}

std::vector<InventoryPreviewItem*> InventoryPreviewController::Items() const {
    std::vector<InventoryPreviewItem*> items;
    // Handles whose icon is gone are skipped, so the result can be shorter than the stored list.
    for (const auto& icon : _inventoryPreviewItems)
        if (InventoryPreviewItem* i = icon.Get()) items.push_back(i);
    return items;
}

void InventoryPreviewController::Rebuild(Core::Inventory::IInventory* inventory) {
    // The previous inventory's additions and removals no longer concern the strip.
    if (_inventorySubscriptions) _inventorySubscriptions->Dispose();
    // A new group for each inventory, so the next rebuild can end these subscriptions without
    // touching those in _subscriptions.
    _inventorySubscriptions = std::make_shared<Engine::Rx::CompositeDisposable>();
    // Comes before the null check, so a null inventory leaves the strip empty with nothing
    // followed.
    DestroyIcons();
    if (!inventory) return;
    const auto& entries = inventory->InventoryItems();
    // Entries already present get their icons here; the observers below bring the later changes.
    for (const ItemInvPair& entry : entries) CreateIcon(entry.ItemContext.Get());
    InventoryPreviewView* view = View();
    if (!view) return;
    const Engine::CancellationToken lifetime = view->DestroyToken();
    _inventorySubscriptions->Add(
        Engine::Rx::AddTo(entries.ObserveAdd().Subscribe([this](const Engine::Rx::CollectionAddEvent<ItemInvPair>& e) {
            CreateIcon(e.Value.ItemContext.Get());
        }),
                          lifetime));
    _inventorySubscriptions->Add(Engine::Rx::AddTo(
        entries.ObserveRemove().Subscribe(
            [this](const Engine::Rx::CollectionRemoveEvent<ItemInvPair>& e) { DeleteIcon(e.Value.ItemContext.Get()); }),
        lifetime));
}

void InventoryPreviewController::DestroyIcons() {
    for (const auto& icon : _inventoryPreviewItems)
        if (InventoryPreviewItem* i = icon.Get()) {
            // Out of the layout at once; freed at the end of the frame.
            i->GetGameObject().SetActive(false);
            Engine::SceneManager::Destroy(&i->GetGameObject());
        }
    // Destruction is deferred, so the list and the selection are emptied here and not left to
    // handles that could still resolve during this frame.
    _inventoryPreviewItems.clear();
    _selectedItem = nullptr;
}

void InventoryPreviewController::CreateIcon(ItemContext* item) {
    InventoryPreviewView* view = View();
    if (!view || !item) return;
    InventoryPreviewItem* prefab = view->Prefab();
    Engine::GameObject* holder = view->Holder();
    if (!prefab || !holder) {
        Engine::Log::Error("InventoryPreviewView: no Prefab or Holder; the strip shows no icon");
        return;
    }
    holder->SetActive(true);
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(prefab->GetGameObject(), &holder->GetTransform());
    auto* icon = copy->GetComponent<InventoryPreviewItem>();
    icon->Init(*item);
    icon->OnClick = [this](InventoryPreviewItem& tapped) { OnIconTap(tapped); };
    _inventoryPreviewItems.emplace_back(icon);
}

void InventoryPreviewController::DeleteIcon(ItemContext* item) {
    // If two icons show the same item, only the first in strip order goes. The handle is tested
    // first because an icon may already be gone.
    auto found = std::find_if(
        _inventoryPreviewItems.begin(), _inventoryPreviewItems.end(),
        [item](const Engine::Handle<InventoryPreviewItem>& icon) { return icon && icon->CurrentInvItem() == item; });
    if (found == _inventoryPreviewItems.end()) return;
    InventoryPreviewItem* icon = found->Get();
    // Cleared before the destruction, so the selection does not go on naming an icon that is on
    // its way out.
    if (icon == _selectedItem.Get()) _selectedItem = nullptr;
    icon->GetGameObject().SetActive(false);
    Engine::SceneManager::Destroy(&icon->GetGameObject());
    _inventoryPreviewItems.erase(found);
}

void InventoryPreviewController::OnSelectionChanged(ItemContext* item) {
    // A null selection is ignored and the present highlight stays.
    if (!item) return;
    InventoryPreviewItem* selected = _selectedItem.Get();
    // Also stops the echo of a tap, since OnIconTap has already made the icon current.
    if (selected && selected->CurrentInvItem() == item) return;
    if (selected) selected->Deselect();
    _selectedItem = nullptr;
    for (const auto& icon : _inventoryPreviewItems)
        if (icon && icon->CurrentInvItem() == item) {
            _selectedItem = icon;
            icon->Select();
            return;
        }
    // No icon shows the item (the strip is being rebuilt): nothing stays highlighted.
}

void InventoryPreviewController::OnIconTap(InventoryPreviewItem& icon) {
    if (&icon == _selectedItem.Get() || !icon.CurrentInvItem()) return;
    if (InventoryPreviewItem* selected = _selectedItem.Get()) selected->Deselect();
    // Set before SelectItem: if the service announces the selection during that call,
    // OnSelectionChanged finds the icon current and returns, and the fade-in is left to the last
    // line here.
    _selectedItem = &icon;
    _inventoryService->SelectItem(icon.CurrentInvItem());
    icon.Select();
}

void InventoryPreviewController::Dispose() {
    _subscriptions.Dispose();
    if (_inventorySubscriptions) _inventorySubscriptions->Dispose();
}

} // namespace Ui::Sandbox::InventoryPreview
