#pragma once
// Base of the pop-up menus' controllers: while the menu is shown, its view's hide button closes it
// through the menu panel; while it is hidden the button does nothing.
#include "Plugins/WirraUi/UiController.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuMainView.h"
#include "Scripts/Ui/Widget/ButtonWidget.h"

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/IDisposable.h"

#include <memory>
#include <type_traits>

namespace Ui::Sandbox::SelectMenu {

template <class TView, class... Phases>
class SelectMenuController : public WirraUi::UiController<TView, Phases...> {
    static_assert(std::is_base_of_v<SelectMenuMainView, TView>, "a menu's view derives from SelectMenuMainView");

public:
    SelectMenuController(std::shared_ptr<TView> view,
                         std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService)
        : WirraUi::UiController<TView, Phases...>(std::move(view)), _menuPanelService(std::move(menuPanelService)) {}

    Core::Services::IMenuPanelService& MenuPanelService() const { return *_menuPanelService; }
    /// Subscriptions that live while the menu is shown; null before the first show.
    Engine::Rx::CompositeDisposable* ShowOnlyDisposable() const { return _showOnlyDisposable.get(); }

protected:
    /// Subscribes the hide button for as long as the menu is shown.
    void OnShow() override {
        _showOnlyDisposable = std::make_unique<Engine::Rx::CompositeDisposable>();
        TView* view = this->View();
        _showOnlyDisposable->Add(
            Widget::SubscribeClick(view ? view->HideButton() : nullptr, [this] { HideSelectMenuWindow(); }));
    }
    /// Ends the show-only subscriptions.
    void OnHide() override {
        if (_showOnlyDisposable) _showOnlyDisposable->Dispose();
    }
    /// Closes the menu; menus that close otherwise override it.
    virtual void HideSelectMenuWindow() { _menuPanelService->CloseMenu(); }

private:
    std::shared_ptr<Core::Services::IMenuPanelService> _menuPanelService;
    std::unique_ptr<Engine::Rx::CompositeDisposable> _showOnlyDisposable;
};

} // namespace Ui::Sandbox::SelectMenu
