#pragma once
// Makes the presenter of a spawn-menu element by its kind: a spawning element over the spawn
// service, an inventory element over the inventory service.
#include "Scripts/Core/Inventory/InventoryService.h"
#include "Scripts/Db/ItemsPanel.h"
#include "Scripts/Db/ObjectData.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/ElementPresenterItem.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"
#include "Scripts/Ui/Widget/OutlineButtonWidget.h"

#include "engine/di/Implements.h"

#include <memory>

namespace Core::Factory::Ui {

class ISpawnMenuItemFactory {
public:
    virtual ~ISpawnMenuItemFactory() = default;
    /// The presenter of `element` on `widget` showing `objectData`; an ElementType of no kind throws
    /// ArgumentOutOfRangeException.
    virtual std::shared_ptr<::Ui::Sandbox::SpawnMenu::ElementPresenterItem>
    Create(const Db::ElementItemPanel& element, ::Ui::Widget::OutlineButtonWidget& widget,
           const Db::ObjectData& objectData) = 0;
};

class SpawnMenuItemFactory final : public Engine::Di::Implements<ISpawnMenuItemFactory> {
public:
    SpawnMenuItemFactory(std::shared_ptr<::Ui::Sandbox::SpawnMenu::ISpawnItemService> spawnItemService,
                         std::shared_ptr<Inventory::IInventoryService> inventoryService);

    std::shared_ptr<::Ui::Sandbox::SpawnMenu::ElementPresenterItem> Create(const Db::ElementItemPanel& element,
                                                                           ::Ui::Widget::OutlineButtonWidget& widget,
                                                                           const Db::ObjectData& objectData) override;

private:
    std::shared_ptr<::Ui::Sandbox::SpawnMenu::ISpawnItemService> _spawnItemService;
    std::shared_ptr<Inventory::IInventoryService> _inventoryService;
};

} // namespace Core::Factory::Ui
