/*
 * Builds the spawn menu from the page data and keeps the outline on the chosen element. Start goes
 * page by page through BuildPanel, which makes the tab, then its categories, then its elements,
 * each from a copy of a template the view supplies. Elements of all tabs also go into one map by
 * record id, and OnSelectedItem searches that map when the spawn service's choice changes. Taps on
 * spawning elements therefore reach the outline through the service, not directly. An entry that
 * can't be built is logged and skipped, and copies already made for it are destroyed.
 */
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuController.h"

#include "Scripts/Db/InventoryObjectData.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Ui::Sandbox::SpawnMenu {

namespace {

void ContentError(const std::string& where, const std::string& message) {
    Engine::Log::Error("SpawnMenuController: " + where + ": " + message + "; it is left out");
}

/// A copy of `source` under `parent` and its component T; null (and no copy) when either is missing.
template <class T>
T* InstantiateUnder(const Engine::GameObject* source, Engine::Transform* parent) {
    // The missing-argument test comes before the copy is made, so callers can pass optional
    // templates and holders straight through and test only the result.
    if (!source || !parent) return nullptr;
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(*source, parent);
    T* component = copy->GetComponent<T>();
    // A copy without the wanted component would be of no use to the caller, who gets only null and
    // could not remove it.
    if (!component) Engine::SceneManager::Destroy(copy);
    return component;
}

} // namespace

SpawnMenuController::SpawnMenuController(std::shared_ptr<SpawnMenuView> view,
                                         std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService,
                                         std::shared_ptr<ISpawnItemService> spawnItemService,
                                         std::shared_ptr<Db::IPanelsData> panelsData,
                                         std::shared_ptr<Core::Services::IItemStorage> itemStorage,
                                         std::shared_ptr<Core::Factory::Ui::ISpawnMenuItemFactory> spawnMenuItemFactory)
    : SelectMenuController(std::move(view), std::move(menuPanelService)),
      _spawnItemService(std::move(spawnItemService)), _panelsData(std::move(panelsData)),
      _itemStorage(std::move(itemStorage)), _spawnMenuItemFactory(std::move(spawnMenuItemFactory)) {}

// The choice subscription ends first, so OnSelectedItem is no longer called while the tabs are
// taken down. The tabs' click callbacks hold a plain pointer to this controller and are ended here
// too, even if someone else still shares a presenter.
SpawnMenuController::~SpawnMenuController() {
    _disposables.Dispose();
    for (auto& panel : _panelOrder) panel->Dispose();
}

void SpawnMenuController::Start() {
    SpawnMenuView* view = View();
    // Without a view nothing is built and nothing is subscribed.
    if (!view) return;
    const ButtonFade fade{view->ButtonFadeDuration(), view->DeselectedAlpha()};
    for (const auto& panel : _panelsData->Panels())
        if (panel) BuildPanel(*view, *panel, fade);
    // BuildPanel leaves each tab hidden, so one has to be selected here for a page to be visible.
    if (!_panelOrder.empty()) SelectPanel(*_panelOrder.front());
    // Subscribed after the build, because OnSelectedItem looks the record up in _allElements and
    // would find nothing in an empty map.
    auto subscription =
        _spawnItemService->SelectedItem().Subscribe([this](const Db::ObjectData* record) { OnSelectedItem(record); });
    // The subscription is bound to the view's destroy token as well as to this controller, since
    // either may go first.
    _disposables.Add(Engine::Rx::AddTo(subscription, view->DestroyToken()));
}

void SpawnMenuController::BuildPanel(SpawnMenuView& view, const Db::ItemsPanel& panel, ButtonFade fade) {
    const std::string where = "page \"" + panel.PanelId + "\"";
    // Tested before any copy is made, so the second page leaves nothing to clean up and the first
    // one stays.
    if (_panelPresenters.contains(panel.PanelId)) {
        ContentError(where, "a second page of that id");
        return;
    }
    auto* tab =
        InstantiateUnder<Widget::NamedButtonWidget>(view.SelectPanelButtonWidget(), view.SelectPanelButtonsHolder());
    auto* content = InstantiateUnder<PanelContent>(view.PanelContentPrefab(), view.ElementsContentHolder());
    // The two copies are made independently, so one may exist without the other and has to be
    // removed.
    if (!tab || !content) {
        if (tab) Engine::SceneManager::Destroy(&tab->GetGameObject());
        if (content) Engine::SceneManager::Destroy(&content->GetGameObject());
        ContentError(where, "the view has no tab button or tab content to build it from");
        return;
    }
    auto presenter = std::make_shared<SelectMenuPanelPresenter>(
        panel, *tab, *content, fade, [this](SelectMenuPanelPresenter& p) { SelectPanel(p); });
    _panelPresenters.emplace(panel.PanelId, presenter);
    _panelOrder.push_back(presenter);
    // Categories come before elements, because CreateElement puts each widget under the holder of
    // its category. OnInitialized comes last, as it selects the first category and hides the tab.
    AddCategories(view, *presenter);
    for (std::size_t i = 0; i < panel.ElementItems.size(); ++i) CreateElement(view, *presenter, i);
    presenter->OnInitialized();
}

void SpawnMenuController::AddCategories(SpawnMenuView& view, SelectMenuPanelPresenter& presenter) {
    const Db::ItemsPanel& panel = presenter.ItemsPanel();
    PanelContent* content = presenter.PanelsContent();
    for (std::size_t i = 0; i < panel.CategoriesData.size(); ++i) {
        const Db::ItemCategory& category = panel.CategoriesData[i];
        const std::string where = "page \"" + panel.PanelId + "\" CategoriesData[" + std::to_string(i) + "]";
        // Checked here before the button is copied; AddCategory would also refuse the id, but by
        // then a button and a holder would already exist.
        if (presenter.FindCategory(category.CategoryId)) {
            ContentError(where, "a second category \"" + category.CategoryId + "\"");
            continue;
        }
        // With no content the parent is null, no button is made, and the entry ends in the error
        // branch below.
        auto* button = InstantiateUnder<Widget::NamedButtonWidget>(view.CategoriesButtonWidget(),
                                                                   content ? content->CategoriesHolder() : nullptr);
        Engine::Transform* holders = content ? content->ElementsHolder() : nullptr;
        const Engine::GameObject* holderTemplate = view.ElementsForCategory();
        if (!button || !holders || !holderTemplate) {
            if (button) Engine::SceneManager::Destroy(&button->GetGameObject());
            ContentError(where, "the view has no category button or element holder to build it from");
            continue;
        }
        presenter.AddCategory(category, *button, *Engine::SceneManager::Instantiate(*holderTemplate, holders));
    }
}

// Builds one element of a page. The checks on the data come before the widget is copied, so up to
// that point a failure only needs logging; after it the widget must be destroyed as well.
void SpawnMenuController::CreateElement(SpawnMenuView& view, SelectMenuPanelPresenter& presenter, std::size_t index) {
    const Db::ItemsPanel& panel = presenter.ItemsPanel();
    const Db::ElementItemPanel& element = panel.ElementItems[index];
    const std::string where = "page \"" + panel.PanelId + "\" ElementItems[" + std::to_string(index) + "]";
    const std::string& id = element.ItemObjectDataId;
    const Db::ObjectData* record = _itemStorage->All().Find(id);
    if (!record) return ContentError(where, "\"" + id + "\" is not in the catalogue");
    // The map spans all tabs, so an id may appear once in the whole menu: if pages 0 and 1 both
    // list "crate", page 0 keeps it and the entry on page 1 is logged and left out.
    if (_allElements.contains(id)) return ContentError(where, "\"" + id + "\" is listed already");
    // Such an element could be shown, but a tap on it would add nothing.
    if (element.ElementType == Db::ElementType::InventoryAdd && !dynamic_cast<const Db::InventoryObjectData*>(record))
        return ContentError(where, "\"" + id + "\" is added to the inventory but is no inventory item");
    CategoryPresenter* category = presenter.FindCategory(element.CategoryId);
    if (!category) return ContentError(where, "the page has no category \"" + element.CategoryId + "\"");
    auto* widget = InstantiateUnder<Widget::OutlineButtonWidget>(view.SelectItemWidget(), category->CategoriesHolder());
    if (!widget) return ContentError(where, "the view has no element widget to build it from");
    std::shared_ptr<ElementPresenterItem> item;
    try {
        item = _spawnMenuItemFactory->Create(element, *widget, *record);
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        Engine::SceneManager::Destroy(&widget->GetGameObject());
        return ContentError(where, e.what());
    }
    // Only spawning elements have an outline to clear; it starts off until OnSelectedItem selects
    // the element.
    if (auto* spawning = dynamic_cast<SelectForSpawningPresenterItem*>(item.get())) spawning->Deselect();
    // The tab gets a copy of the pointer before the map takes the original by move; in the reverse
    // order the tab would receive null.
    presenter.AddElement(item);
    _allElements.emplace(id, std::move(item));
}

// The previous tab is hidden before the new one is shown, so two pages are not active together.
void SpawnMenuController::SelectPanel(SelectMenuPanelPresenter& panel) {
    if (_selectedPanel == &panel) return;
    if (_selectedPanel) _selectedPanel->Hide();
    _selectedPanel = &panel;
    panel.Select();
}

void SpawnMenuController::SelectPanel(const std::string& panelId) {
    auto it = _panelPresenters.find(panelId);
    if (it != _panelPresenters.end()) SelectPanel(*it->second);
}

ElementPresenterItem* SpawnMenuController::FindElement(const std::string& id) const {
    auto it = _allElements.find(id);
    return it == _allElements.end() ? nullptr : it->second.get();
}

// Moves the outline to the element of the chosen record. A null record leaves the present outline
// alone. The old outline is removed before the search, so with "a" outlined and a choice of "b"
// that no element shows, "a" loses its outline, an error is logged and SelectedElement is null.
void SpawnMenuController::OnSelectedItem(const Db::ObjectData* record) {
    if (!record) return;
    // Compared by id, so choosing the outlined record again does no work.
    if (_selectedElement && _selectedElement->Id() == record->Id()) return;
    if (_selectedElement) _selectedElement->Deselect();
    _selectedElement = nullptr;
    ElementPresenterItem* element = FindElement(record->Id());
    if (!element) {
        Engine::Log::Error("SpawnMenuController: no spawning element shows the chosen \"" + record->Id() + "\"");
        return;
    }
    // The map holds both kinds of element, but only a spawning one can carry the outline.
    auto* spawning = dynamic_cast<SelectForSpawningPresenterItem*>(element);
    if (!spawning) {
        Engine::Log::Error("SpawnMenuController: the chosen \"" + record->Id() + "\" is shown by an inventory element");
        return;
    }
    _selectedElement = spawning;
    spawning->Select();
}

} // namespace Ui::Sandbox::SpawnMenu
