#pragma once
// The spawn menu: at start it builds one tab per page of the spawn-menu data, one category per page
// category and one element per page element, and follows the spawn service's choice with the outline
// of the chosen element. A tap on a tab shows its page, on a category its elements; a tap on an
// element chooses its record or adds its item to the inventory.
//
// Broken page data (an element naming a record the catalogue lacks, an id listed twice, an inventory
// element whose record is no inventory item, an element of an unknown category, a tab or category id
// used twice) is reported by the content check at load; in play each such entry is logged and left
// out, and the menu is built from the rest.
#include "Scripts/Core/Factory/Ui/SpawnMenuItemFactory.h"
#include "Scripts/Core/Services/ItemStorage.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Db/PanelsData.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuController.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/ElementPresenterItem.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SelectMenuPanelPresenter.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuView.h"

#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ui::Sandbox::SpawnMenu {

class SpawnMenuController final : public SelectMenu::SelectMenuController<SpawnMenuView, Engine::Di::IStartable> {
public:
    SpawnMenuController(std::shared_ptr<SpawnMenuView> view,
                        std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService,
                        std::shared_ptr<ISpawnItemService> spawnItemService,
                        std::shared_ptr<Db::IPanelsData> panelsData,
                        std::shared_ptr<Core::Services::IItemStorage> itemStorage,
                        std::shared_ptr<Core::Factory::Ui::ISpawnMenuItemFactory> spawnMenuItemFactory);
    ~SpawnMenuController() override;

    /// Builds the menu, shows the first tab and outlines the chosen element.
    void Start() override;

    /// Shows `panel`'s page and hides the one shown before; the shown one again changes nothing.
    void SelectPanel(SelectMenuPanelPresenter& panel);
    /// The same by page id; an unknown id changes nothing.
    void SelectPanel(const std::string& panelId);

    /// The tabs in page order.
    const std::vector<std::shared_ptr<SelectMenuPanelPresenter>>& PanelPresenters() const { return _panelOrder; }
    SelectMenuPanelPresenter* SelectedPanel() const { return _selectedPanel; }
    /// The element of `id` across all tabs; null when none.
    ElementPresenterItem* FindElement(const std::string& id) const;
    /// The outlined element; null when none.
    SelectForSpawningPresenterItem* SelectedElement() const { return _selectedElement; }

private:
    void BuildPanel(SpawnMenuView& view, const Db::ItemsPanel& panel, ButtonFade fade);
    void AddCategories(SpawnMenuView& view, SelectMenuPanelPresenter& presenter);
    void CreateElement(SpawnMenuView& view, SelectMenuPanelPresenter& presenter, std::size_t index);
    void OnSelectedItem(const Db::ObjectData* record);

    std::shared_ptr<ISpawnItemService> _spawnItemService;
    std::shared_ptr<Db::IPanelsData> _panelsData;
    std::shared_ptr<Core::Services::IItemStorage> _itemStorage;
    std::shared_ptr<Core::Factory::Ui::ISpawnMenuItemFactory> _spawnMenuItemFactory;
    std::map<std::string, std::shared_ptr<SelectMenuPanelPresenter>> _panelPresenters;
    std::vector<std::shared_ptr<SelectMenuPanelPresenter>> _panelOrder;
    std::map<std::string, std::shared_ptr<ElementPresenterItem>> _allElements;
    SelectMenuPanelPresenter* _selectedPanel = nullptr;
    SelectForSpawningPresenterItem* _selectedElement = nullptr;
    Engine::Rx::CompositeDisposable _disposables;
};

} // namespace Ui::Sandbox::SpawnMenu
