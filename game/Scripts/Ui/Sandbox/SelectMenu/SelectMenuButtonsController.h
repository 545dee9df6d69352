#pragma once
// The HUD's tab row: a tab click selects its menu through the menu panel (a second click on the open
// menu's tab closes it), and the tab of the open menu is outlined. When no menu is open no tab is,
// so opening the same menu again outlines its tab again. A tab naming a menu that another tab already
// names, or an open menu without a tab, is a content error: it is logged and the row goes on with
// the tabs it has.
#include "Plugins/WirraUi/UiController.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsView.h"

#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <string>

namespace Ui::Sandbox::SelectMenu {

class SelectMenuButtonsController final : public WirraUi::UiController<SelectMenuButtonsView, Engine::Di::IStartable> {
public:
    SelectMenuButtonsController(std::shared_ptr<SelectMenuButtonsView> view,
                                std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService);

    /// Hooks every tab, then follows the open menu.
    void Start() override;

    /// The outlined tab; null when none.
    WindowButtonElement* SelectedWindow() const { return _selectedWindow.Get(); }

private:
    void AddTab(WindowButtonElement& element);
    void OnOpenedWindow(const std::string& menuName);

    std::shared_ptr<Core::Services::IMenuPanelService> _menuPanelService;
    std::map<std::string, Engine::Handle<WindowButtonElement>> _windowButtons;
    Engine::Handle<WindowButtonElement> _selectedWindow;
    Engine::Rx::CompositeDisposable _disposables;
};

} // namespace Ui::Sandbox::SelectMenu
