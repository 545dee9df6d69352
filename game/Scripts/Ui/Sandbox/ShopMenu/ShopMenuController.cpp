/*
 * Builds the shop's tab by copying the view's templates, keeps its presenter in a map by panel id,
 * and switches tabs through SelectPanel, which tab clicks, Start and show requests share. A
 * request made while another menu is open records that menu's name before switching, and the hide
 * button uses the record to go back. The record counts only while _openedFromMessage is set, and
 * hiding the shop clears that flag.
 */
#include "Scripts/Ui/Sandbox/ShopMenu/ShopMenuController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Ui::Sandbox::ShopMenu {

ShopMenuController::ShopMenuController(
    std::shared_ptr<ShopMenuView> view, std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService,
    std::shared_ptr<Db::IPanelsData> panelsData,
    std::shared_ptr<Engine::Msg::ISubscriber<Ticket::ShowShopMenu>> showShopSubscriber,
    std::shared_ptr<IShopPresentersFactory> shopPresentersFactory)
    : SelectMenuController(std::move(view), std::move(menuPanelService)), _panelsData(std::move(panelsData)),
      _showShopSubscriber(std::move(showShopSubscriber)), _shopPresentersFactory(std::move(shopPresentersFactory)) {}

void ShopMenuController::Start() {
    ShopMenuView* view = View();
    // Missing data is logged and not fatal: Start goes on with no tab and still subscribes to
    // requests.
    if (view && _panelsData && _panelsData->TicketsShopPanel()) BuildTab(*view, *_panelsData->TicketsShopPanel());
    else Engine::Log::Error("ShopMenuController: no view or no tickets tab data; the shop has no tab");
    if (!_panelPresenters.empty()) SelectPanel(_panelPresenters.begin()->first);
    if (_showShopSubscriber)
        _showShopSubscription =
            _showShopSubscriber->Subscribe([this](const Ticket::ShowShopMenu& message) { OnShowShopMenu(message); });
}

void ShopMenuController::BuildTab(ShopMenuView& view, const Db::IShopPanelData& data) {
    const std::string where = "ShopMenuController: tab \"" + data.PanelId() + "\": ";
    // Checked before anything is instantiated, so a duplicate id leaves no stray copies under the
    // holders.
    if (_panelPresenters.contains(data.PanelId())) {
        Engine::Log::Error(where + "a second tab of that id; it is left out");
        return;
    }
    const Engine::GameObject* tabTemplate = view.SelectPanelButtonWidget();
    const Engine::GameObject* contentTemplate = view.PanelContentPrefab();
    Engine::Transform* tabs = view.SelectPanelButtonsHolder();
    Engine::Transform* contents = view.ElementsContentHolder();
    // The widget is looked up on the template first, so a template without one is refused before
    // copying and the copy's widget can be dereferenced below.
    auto* tabWidget = tabTemplate ? tabTemplate->GetComponent<Widget::NamedButtonWidget>() : nullptr;
    if (!tabWidget || !contentTemplate || !tabs || !contents) {
        Engine::Log::Error(where + "the view has no tab button or tab content to build it from; it is left out");
        return;
    }
    Engine::GameObject* tabCopy = Engine::SceneManager::Instantiate(*tabTemplate, tabs);
    Engine::GameObject* content = Engine::SceneManager::Instantiate(*contentTemplate, contents);
    auto presenter =
        std::make_shared<SelectShopPanelPresenter>(data, *tabCopy->GetComponent<Widget::NamedButtonWidget>(), *content,
                                                   [this](const std::string& id) { SelectPanel(id); });
    _panelPresenters.emplace(data.PanelId(), presenter);
    const Engine::GameObject* freeTemplate = view.FreeWidget();
    auto* freeWidget = freeTemplate ? freeTemplate->GetComponent<Widget::ShopButtonWidget>() : nullptr;
    // The tab is already registered here, so a missing free-ticket template costs only that
    // button, not the tab.
    if (freeWidget && _shopPresentersFactory) {
        Engine::GameObject* freeCopy = Engine::SceneManager::Instantiate(*freeTemplate, &content->GetTransform());
        _elementPresenters.push_back(
            _shopPresentersFactory->CreateFreeTicketPresenter(*freeCopy->GetComponent<Widget::ShopButtonWidget>()));
    } else {
        Engine::Log::Error(where + "the view has no free-ticket button to build");
    }
    // A new tab starts hidden; Start then selects the first one, which shows its content.
    presenter->Hide();
}

void ShopMenuController::SelectPanel(const std::string& panelId) {
    auto it = _panelPresenters.find(panelId);
    if (it == _panelPresenters.end()) {
        Engine::Log::Error("ShopMenuController: the shop has no tab \"" + panelId + "\"; the tab stays");
        return;
    }
    SelectShopPanelPresenter* panel = it->second.get();
    // Without this return, selecting the shown tab again would hide it and then fade it in anew.
    if (panel == _selectedPanel) return;
    if (_selectedPanel) _selectedPanel->Hide();
    _selectedPanel = panel;
    panel->Select();
}

void ShopMenuController::OnShowShopMenu(const Ticket::ShowShopMenu& message) {
    // Read before SelectMenu below, since afterwards the opened window would be the shop itself
    // and the way back would be lost.
    const std::string opened = MenuPanelService().OpenedWindow().Value();
    if (opened == SHOP_WINDOW) {
        SelectPanel(message.ID);
        return;
    }
    _openedFromMessage = true;
    _lastOpenedWindow = opened;
    MenuPanelService().SelectMenu(SHOP_WINDOW);
    SelectPanel(message.ID);
}

// Opened by a request from a window named "A", the shop returns to "A". Opened by a request with
// no window open, the recorded name is empty and the menu closes, as it does when the shop was not
// opened by a request.
void ShopMenuController::HideSelectMenuWindow() {
    if (!_openedFromMessage || _lastOpenedWindow.empty()) MenuPanelService().CloseMenu();
    else MenuPanelService().SelectMenu(_lastOpenedWindow);
}

// Clearing the flag keeps a later ordinary opening from returning to a stale window; the name
// itself may stay, as it is read only with the flag set.
void ShopMenuController::OnHide() {
    SelectMenuController::OnHide();
    _openedFromMessage = false;
}

// Also called by the destructor, so it can run twice. The presenters stay in their containers but
// no longer react to clicks.
void ShopMenuController::Dispose() {
    _showShopSubscription.Dispose();
    _compositeDisposable.Dispose();
    for (auto& element : _elementPresenters) element->Dispose();
    for (auto& [id, panel] : _panelPresenters) panel->Dispose();
}

} // namespace Ui::Sandbox::ShopMenu
