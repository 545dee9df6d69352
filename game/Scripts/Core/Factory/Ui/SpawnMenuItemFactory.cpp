/*
 * Chooses the presenter class for a spawn-menu element from its ElementType and passes it the one
 * service that kind needs. The factory keeps both services and shares them with the presenters it
 * makes.
 */
#include "Scripts/Core/Factory/Ui/SpawnMenuItemFactory.h"

#include "engine/core/Errors.h"

#include <string>

namespace Core::Factory::Ui {

SpawnMenuItemFactory::SpawnMenuItemFactory(
    std::shared_ptr<::Ui::Sandbox::SpawnMenu::ISpawnItemService> spawnItemService,
    std::shared_ptr<Inventory::IInventoryService> inventoryService)
    : _spawnItemService(std::move(spawnItemService)), _inventoryService(std::move(inventoryService)) {}

std::shared_ptr<::Ui::Sandbox::SpawnMenu::ElementPresenterItem>
SpawnMenuItemFactory::Create(const Db::ElementItemPanel& element, ::Ui::Widget::OutlineButtonWidget& widget,
                             const Db::ObjectData& objectData) {
    using namespace ::Ui::Sandbox::SpawnMenu;
    switch (element.ElementType) {
    case Db::ElementType::ForSpawning:
        return std::make_shared<SelectForSpawningPresenterItem>(objectData, element, widget, _spawnItemService);
    case Db::ElementType::InventoryAdd:
        return std::make_shared<AddInventoryPresenterItem>(objectData, element, widget, _inventoryService);
    }
    // Reached only when the value matches neither case, such as a number outside the enum; the
    // message carries that number. A new kind needs its own case above.
    throw Engine::ArgumentOutOfRangeException("element", std::to_string(static_cast<int>(element.ElementType)));
}

} // namespace Core::Factory::Ui
