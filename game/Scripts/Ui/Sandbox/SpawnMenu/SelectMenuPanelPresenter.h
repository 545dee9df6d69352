#pragma once
// One tab of the spawn menu: its button, its content with the category row and the element holders,
// its categories and its elements. A tab shows one category at a time; the first is shown when the
// tab is built.
#include "Scripts/Db/ItemsPanel.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/CategoryPresenter.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/ElementPresenterItem.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/PanelContent.h"
#include "Scripts/Ui/Widget/NamedButtonWidget.h"

#include "engine/rx/IDisposable.h"
#include "engine/scene/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ui::Sandbox::SpawnMenu {

class SelectMenuPanelPresenter final : public Engine::Rx::IDisposable {
public:
    /// Labels the tab button with the page's icon and name; a click calls `onClick` with this presenter.
    SelectMenuPanelPresenter(const Db::ItemsPanel& itemsPanel, Widget::NamedButtonWidget& selectPanelWidget,
                             PanelContent& panelsContent, ButtonFade fade,
                             std::function<void(SelectMenuPanelPresenter&)> onClick);
    ~SelectMenuPanelPresenter() override { Dispose(); }
    SelectMenuPanelPresenter(const SelectMenuPanelPresenter&) = delete;
    SelectMenuPanelPresenter& operator=(const SelectMenuPanelPresenter&) = delete;

    const Db::ItemsPanel& ItemsPanel() const { return _itemsPanel; }
    PanelContent* PanelsContent() const { return _panelsContent.Get(); }
    /// The categories in page order, by id.
    const std::vector<std::shared_ptr<CategoryPresenter>>& CategoryPresenters() const { return _categoryOrder; }
    CategoryPresenter* FindCategory(const std::string& categoryId) const;
    /// The elements in page order.
    const std::vector<std::shared_ptr<ElementPresenterItem>>& ItemPresenters() const { return _itemPresenters; }
    CategoryPresenter* SelectedCategory() const { return _selectedCategory; }

    /// Adds a category over its button and element holder, deselected; false (nothing added) when the
    /// tab already has one of that id.
    bool AddCategory(const Db::ItemCategory& category, Widget::NamedButtonWidget& button, Engine::GameObject& holder);
    /// Adds an element presenter of the tab.
    void AddElement(std::shared_ptr<ElementPresenterItem> element);
    /// Shows `category` and hides the one shown before; the shown one again changes nothing.
    void SelectCategory(CategoryPresenter& category);
    /// After the tab is built: its first category is shown and the tab hidden.
    void OnInitialized();
    /// Fades the tab button in and shows the content.
    void Select();
    /// Fades the tab button out and hides the content.
    void Hide();
    /// Ends the tab's click subscription, its categories and its elements.
    void Dispose() override;

private:
    const Db::ItemsPanel& _itemsPanel;
    Engine::Handle<Widget::NamedButtonWidget> _selectPanelWidget;
    Engine::Handle<PanelContent> _panelsContent;
    ButtonFade _fade;
    std::map<std::string, std::shared_ptr<CategoryPresenter>> _categories;
    std::vector<std::shared_ptr<CategoryPresenter>> _categoryOrder;
    std::vector<std::shared_ptr<ElementPresenterItem>> _itemPresenters;
    Engine::Rx::DisposablePtr _clickDisposable;
    CategoryPresenter* _selectedCategory = nullptr;
};

} // namespace Ui::Sandbox::SpawnMenu
