#pragma once
// The shop's presenters: the free-ticket button, which asks for a rewarded ad ("TicketWatched") and
// adds one ticket when the ad has been watched to the end; the factory that makes it with the ad
// service and the wallet; and one shop tab (its button and content).
#include "Scripts/Adv/SimpleAdvService.h"
#include "Scripts/Db/ShopPanel.h"
#include "Scripts/Ticket/TicketService.h"
#include "Scripts/Ui/Widget/NamedButtonWidget.h"
#include "Scripts/Ui/Widget/ShopButtonWidget.h"

#include "engine/di/Implements.h"
#include "engine/rx/IDisposable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Ui::Sandbox::ShopMenu {

class FreeRewardTicketElementPresenter final : public Engine::Rx::IDisposable {
public:
    /// The meta of the rewarded ad that pays for a free ticket.
    static constexpr const char* REWARD_META = "TicketWatched";

    FreeRewardTicketElementPresenter(Widget::ShopButtonWidget& widget, std::shared_ptr<Adv::IAdvService> advService,
                                     std::shared_ptr<Ticket::ITicketService> ticketService);
    ~FreeRewardTicketElementPresenter() override { Dispose(); }

    /// What a click on the button does.
    void OnClick();
    void Dispose() override;

private:
    std::shared_ptr<Adv::IAdvService> _advService;
    std::shared_ptr<Ticket::ITicketService> _ticketService;
    Engine::Rx::DisposablePtr _clickDisposable;
};

class IShopPresentersFactory {
public:
    virtual ~IShopPresentersFactory() = default;
    virtual std::shared_ptr<FreeRewardTicketElementPresenter>
    CreateFreeTicketPresenter(Widget::ShopButtonWidget& widget) = 0;
};

class ShopPresentersFactory final : public Engine::Di::Implements<IShopPresentersFactory> {
public:
    ShopPresentersFactory(std::shared_ptr<Adv::IAdvService> advService,
                          std::shared_ptr<Ticket::ITicketService> ticketService);
    std::shared_ptr<FreeRewardTicketElementPresenter>
    CreateFreeTicketPresenter(Widget::ShopButtonWidget& widget) override;

private:
    std::shared_ptr<Adv::IAdvService> _advService;
    std::shared_ptr<Ticket::ITicketService> _ticketService;
};

/// One tab of the shop.
class SelectShopPanelPresenter final : public Engine::Rx::IDisposable {
public:
    /// Seconds of the tab button's fade.
    static constexpr float FADE = 0.2f;

    /// Labels the button with the tab's icon and name; a click calls `onClick` with the tab's id.
    SelectShopPanelPresenter(const Db::IShopPanelData& shopPanelData, Widget::NamedButtonWidget& widget,
                             Engine::GameObject& panelsContent, std::function<void(const std::string&)> onClick);
    ~SelectShopPanelPresenter() override { Dispose(); }

    const Db::IShopPanelData& ShopPanelData() const { return _shopPanelData; }
    Engine::GameObject* PanelsContent() const { return _panelsContent.Get(); }
    Widget::NamedButtonWidget* TabWidget() const { return _widget.Get(); }

    /// Fades the button in and shows the content.
    void Select();
    /// Fades the button out and hides the content.
    void Hide();
    void Dispose() override;

private:
    const Db::IShopPanelData& _shopPanelData;
    Engine::Handle<Widget::NamedButtonWidget> _widget;
    Engine::Handle<Engine::GameObject> _panelsContent;
    Engine::Rx::DisposablePtr _clickDisposable;
};

} // namespace Ui::Sandbox::ShopMenu
