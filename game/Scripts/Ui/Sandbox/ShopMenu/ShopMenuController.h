#pragma once
// The shop menu. At start it builds the tickets tab from the panel data (its button, its content with
// the free-ticket button) and selects the first tab in id order. A ShowShopMenu request opens the shop
// on the requested tab (only the tab changes when the shop is open already); closing a shop opened by
// a request returns to the menu that was open before it, or to the HUD when none was.
//
// A request naming no tab is logged and changes no tab; the content check reports a tickets tab whose
// id is not the one the wallet asks for.
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Db/PanelsData.h"
#include "Scripts/Ticket/TicketService.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuController.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopMenuView.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopPresentersFactory.h"

#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/rx/CompositeDisposable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ui::Sandbox::ShopMenu {

class ShopMenuController final
    : public SelectMenu::SelectMenuController<ShopMenuView, Engine::Di::IStartable, Engine::Di::IDisposable> {
public:
    static constexpr const char* SHOP_WINDOW = "ShopMenuWindow";

    ShopMenuController(std::shared_ptr<ShopMenuView> view,
                       std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService,
                       std::shared_ptr<Db::IPanelsData> panelsData,
                       std::shared_ptr<Engine::Msg::ISubscriber<Ticket::ShowShopMenu>> showShopSubscriber,
                       std::shared_ptr<IShopPresentersFactory> shopPresentersFactory);
    ~ShopMenuController() override { Dispose(); }

    /// Builds the tabs, selects the first and listens for requests.
    void Start() override;
    void Dispose() override;

    /// Shows the tab of `panelId` and hides the one shown before; the shown one changes nothing; an
    /// unknown id is logged and changes nothing.
    void SelectPanel(const std::string& panelId);

    /// The tabs by id.
    const std::map<std::string, std::shared_ptr<SelectShopPanelPresenter>>& PanelPresenters() const {
        return _panelPresenters;
    }
    SelectShopPanelPresenter* SelectedPanel() const { return _selectedPanel; }
    bool OpenedFromMessage() const { return _openedFromMessage; }
    const std::string& LastOpenedWindow() const { return _lastOpenedWindow; }

protected:
    void HideSelectMenuWindow() override;
    void OnHide() override;

private:
    void BuildTab(ShopMenuView& view, const Db::IShopPanelData& data);
    void OnShowShopMenu(const Ticket::ShowShopMenu& message);

    std::shared_ptr<Db::IPanelsData> _panelsData;
    std::shared_ptr<Engine::Msg::ISubscriber<Ticket::ShowShopMenu>> _showShopSubscriber;
    std::shared_ptr<IShopPresentersFactory> _shopPresentersFactory;
    std::map<std::string, std::shared_ptr<SelectShopPanelPresenter>> _panelPresenters;
    std::vector<std::shared_ptr<FreeRewardTicketElementPresenter>> _elementPresenters;
    SelectShopPanelPresenter* _selectedPanel = nullptr;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::Msg::Subscription _showShopSubscription;
    bool _openedFromMessage = false;
    std::string _lastOpenedWindow;
};

} // namespace Ui::Sandbox::ShopMenu
