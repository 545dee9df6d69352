/*
 * Presents spawn-menu elements as clickable buttons. The base sets the icon and routes clicks to
 * OnClickButton, where one kind hands its object to the spawn service as the selected item and the
 * other adds it to the inventory. Dispose ends the click subscription and then runs OnDispose.
 */
#include "Scripts/Ui/Sandbox/SpawnMenu/ElementPresenterItem.h"

#include "engine/core/Log.h"

namespace Ui::Sandbox::SpawnMenu {

ElementPresenterItem::ElementPresenterItem(const Db::ObjectData& objectData, const Db::ElementItemPanel& elementData,
                                           Widget::ButtonWidget& widget)
    : _objectData(objectData), _elementData(elementData), _widget(&widget) {
    if (Engine::UI::Image* icon = widget.IconImg()) icon->SetSprite(objectData.Ico());
    _clickDisposable = Widget::SubscribeClick(widget.Button(), [this] { OnClickButton(); });
}

// Ends the subscription, whose handler captures this, but does not run OnDispose; that happens
// only through Dispose.
ElementPresenterItem::~ElementPresenterItem() {
    if (_clickDisposable) _clickDisposable->Dispose();
}

void ElementPresenterItem::Dispose() {
    // The null pointer marks a disposed item, so OnDispose does not run again on a second call. It
    // is reset before OnDispose, so a Dispose made from there returns here.
    if (!_clickDisposable) return;
    _clickDisposable->Dispose();
    _clickDisposable.reset();
    OnDispose();
}

// Keeps its own handle to the widget as an OutlineButtonWidget, because Select and Deselect need
// the outline calls.
SelectForSpawningPresenterItem::SelectForSpawningPresenterItem(const Db::ObjectData& objectData,
                                                               const Db::ElementItemPanel& elementData,
                                                               Widget::OutlineButtonWidget& widget,
                                                               std::shared_ptr<ISpawnItemService> spawnItemService)
    : ElementPresenterItem(objectData, elementData, widget), _widget(&widget),
      _spawnItemService(std::move(spawnItemService)) {}

void SelectForSpawningPresenterItem::Select() {
    if (Widget::OutlineButtonWidget* widget = _widget.Get()) widget->SelectOutline();
}

void SelectForSpawningPresenterItem::Deselect() {
    if (Widget::OutlineButtonWidget* widget = _widget.Get()) widget->DeselectOutline();
}

// Only informs the service; the outline does not change here but in Select and Deselect.
void SelectForSpawningPresenterItem::OnClickButton() { _spawnItemService->SelectItem(&ObjectData()); }

// The cast yields null when the object is not an InventoryObjectData. The item is still built with
// its icon, and a click then logs an error.
AddInventoryPresenterItem::AddInventoryPresenterItem(
    const Db::ObjectData& objectData, const Db::ElementItemPanel& elementData, Widget::ButtonWidget& widget,
    std::shared_ptr<Core::Inventory::IInventoryService> inventoryService)
    : ElementPresenterItem(objectData, elementData, widget), _inventoryService(std::move(inventoryService)),
      _inventoryObject(dynamic_cast<const Db::InventoryObjectData*>(&objectData)) {}

void AddInventoryPresenterItem::OnClickButton() {
    if (!_inventoryObject) {
        Engine::Log::Error("Spawn menu: \"" + Id() + "\" is not an inventory item; nothing is added");
        return;
    }
    _inventoryService->TryAddItem(*_inventoryObject);
}

} // namespace Ui::Sandbox::SpawnMenu
