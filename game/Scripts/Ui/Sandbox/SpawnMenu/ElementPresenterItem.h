#pragma once
// The presenters of the spawn menu's elements: an element shows one catalogue record on a widget and
// acts on a tap. A spawning element chooses its record in the spawn service (and carries the outline
// of the chosen element); an inventory element puts its item into the player's inventory.
#include "Scripts/Core/Inventory/InventoryService.h"
#include "Scripts/Db/InventoryObjectData.h"
#include "Scripts/Db/ItemsPanel.h"
#include "Scripts/Db/ObjectData.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"
#include "Scripts/Ui/Widget/OutlineButtonWidget.h"

#include "engine/rx/IDisposable.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>

namespace Ui::Sandbox::SpawnMenu {

class ElementPresenterItem : public Engine::Rx::IDisposable {
public:
    /// Shows the record's icon on `widget` and subscribes its click.
    ElementPresenterItem(const Db::ObjectData& objectData, const Db::ElementItemPanel& elementData,
                         Widget::ButtonWidget& widget);
    ~ElementPresenterItem() override;
    ElementPresenterItem(const ElementPresenterItem&) = delete;
    ElementPresenterItem& operator=(const ElementPresenterItem&) = delete;

    const Db::ObjectData& ObjectData() const { return _objectData; }
    const Db::ElementItemPanel& ElementData() const { return _elementData; }
    /// Null once the widget is gone.
    Widget::ButtonWidget* Widget() const { return _widget.Get(); }
    /// The catalogue id the element shows.
    virtual const std::string& Id() const { return _elementData.ItemObjectDataId; }
    /// Ends the click subscription.
    void Dispose() override;

protected:
    virtual void OnClickButton() = 0;
    virtual void OnDispose() {}

private:
    const Db::ObjectData& _objectData;
    const Db::ElementItemPanel _elementData;
    Engine::Handle<Widget::ButtonWidget> _widget;
    Engine::Rx::DisposablePtr _clickDisposable;
};

class SelectForSpawningPresenterItem final : public ElementPresenterItem {
public:
    SelectForSpawningPresenterItem(const Db::ObjectData& objectData, const Db::ElementItemPanel& elementData,
                                   Widget::OutlineButtonWidget& widget,
                                   std::shared_ptr<ISpawnItemService> spawnItemService);

    /// Outlines the element.
    void Select();
    /// Takes its outline away.
    void Deselect();

protected:
    /// Chooses the element's record in the spawn service.
    void OnClickButton() override;

private:
    Engine::Handle<Widget::OutlineButtonWidget> _widget;
    std::shared_ptr<ISpawnItemService> _spawnItemService;
};

class AddInventoryPresenterItem final : public ElementPresenterItem {
public:
    AddInventoryPresenterItem(const Db::ObjectData& objectData, const Db::ElementItemPanel& elementData,
                              Widget::ButtonWidget& widget,
                              std::shared_ptr<Core::Inventory::IInventoryService> inventoryService);

    /// The element's record as an inventory item; null when it is not one.
    const Db::InventoryObjectData* InventoryObject() const { return _inventoryObject; }

protected:
    /// Adds the item to the player's inventory; a record that is no inventory item adds nothing.
    void OnClickButton() override;

private:
    std::shared_ptr<Core::Inventory::IInventoryService> _inventoryService;
    const Db::InventoryObjectData* _inventoryObject;
};

} // namespace Ui::Sandbox::SpawnMenu
