/*
 * Connects the tab row to the menu panel service in both directions: clicks go out as SelectMenu
 * calls, and the opened window's name comes back to move the outline. A click does not touch the
 * outline itself, so the row shows what the service reports. The map from menu name to tab, filled
 * in Start, links the two.
 */
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsController.h"

#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"

namespace Ui::Sandbox::SelectMenu {

SelectMenuButtonsController::SelectMenuButtonsController(
    std::shared_ptr<SelectMenuButtonsView> view, std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService)
    : UiController(std::move(view)), _menuPanelService(std::move(menuPanelService)) {}

void SelectMenuButtonsController::Start() {
    // The tabs are added before the subscription so that a menu already open can find its tab. The
    // view leaves out missing tabs, which makes the dereference valid.
    if (SelectMenuButtonsView* view = View())
        for (WindowButtonElement* element : view->WindowButtonElements()) AddTab(*element);
    Engine::Rx::AddTo(
        _menuPanelService->OpenedWindow().Subscribe([this](const std::string& name) { OnOpenedWindow(name); }),
        _disposables);
}

void SelectMenuButtonsController::AddTab(WindowButtonElement& element) {
    // Tested before hooking, so a duplicate tab gets no click listener here.
    if (_windowButtons.contains(element.MenuName())) {
        Engine::Log::Error("SelectMenuButtonsController: a second tab opens \"" + element.MenuName() +
                           "\"; it is left out");
        return;
    }
    _windowButtons.emplace(element.MenuName(), Engine::Handle<WindowButtonElement>(&element));
    element.HookButton();
    std::shared_ptr<Core::Services::IMenuPanelService> panel = _menuPanelService;
    // The listener captures the service and not the controller, so a click does not depend on the
    // controller still existing. The name is read at click time while the map keeps the one from
    // Start, so a tab's MenuName should not change afterwards.
    element.OnClick().AddListener([panel](WindowButtonElement& clicked) { panel->SelectMenu(clicked.MenuName()); });
}

void SelectMenuButtonsController::OnOpenedWindow(const std::string& menuName) {
    WindowButtonElement* selected = _selectedWindow.Get();
    if (selected && selected->MenuName() == menuName) return;
    if (selected) selected->SetOutline(false);
    // Cleared before the lookup, so an empty name or a menu without a tab leaves nothing selected.
    // Going from one menu to none and back to the same one therefore passes the early return and
    // outlines the tab again.
    _selectedWindow = nullptr;
    if (menuName.empty()) return;
    auto it = _windowButtons.find(menuName);
    WindowButtonElement* element = it == _windowButtons.end() ? nullptr : it->second.Get();
    if (!element) {
        Engine::Log::Error("SelectMenuButtonsController: no tab opens the open menu \"" + menuName + "\"");
        return;
    }
    _selectedWindow = element;
    element->SetOutline(true);
}

} // namespace Ui::Sandbox::SelectMenu
