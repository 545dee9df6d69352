/*
 * Connects shop buttons to their actions. The factory passes its shared ad service and wallet to
 * each free-ticket presenter, whose click requests an ad and leaves the ticket to the reward
 * callback. A tab presenter reports its id through the callback it was given and does not select
 * itself; its owner decides and calls Select or Hide.
 */
#include "Scripts/Ui/Sandbox/ShopMenu/ShopPresentersFactory.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Ui::Sandbox::ShopMenu {

FreeRewardTicketElementPresenter::FreeRewardTicketElementPresenter(
    Widget::ShopButtonWidget& widget, std::shared_ptr<Adv::IAdvService> advService,
    std::shared_ptr<Ticket::ITicketService> ticketService)
    : _advService(std::move(advService)), _ticketService(std::move(ticketService)) {
    // The handler captures this, so the subscription must end before the presenter does; the
    // destructor sees to it through Dispose.
    _clickDisposable = Widget::SubscribeClick(widget.Button(), [this] { OnClick(); });
}

void FreeRewardTicketElementPresenter::OnClick() {
    // Without an ad service a click does nothing, and no ticket is given.
    if (!_advService) return;
    // The reward may come after the shop is gone; it needs only the wallet, which lives for the run.
    _advService->RewardRequest(
        [wallet = _ticketService] {
            if (wallet) wallet->AddTickets(1);
        },
        REWARD_META);
}

// The pointer is reset after use, so a second call, such as the destructor's after an explicit
// Dispose, does nothing.
void FreeRewardTicketElementPresenter::Dispose() {
    if (_clickDisposable) _clickDisposable->Dispose();
    _clickDisposable.reset();
}

ShopPresentersFactory::ShopPresentersFactory(std::shared_ptr<Adv::IAdvService> advService,
                                             std::shared_ptr<Ticket::ITicketService> ticketService)
    : _advService(std::move(advService)), _ticketService(std::move(ticketService)) {}

std::shared_ptr<FreeRewardTicketElementPresenter>
ShopPresentersFactory::CreateFreeTicketPresenter(Widget::ShopButtonWidget& widget) {
    return std::make_shared<FreeRewardTicketElementPresenter>(widget, _advService, _ticketService);
}

// The panel data is kept by reference and read again on each click, so it must outlive the
// presenter. The widget and content are held by handles and may go earlier.
SelectShopPanelPresenter::SelectShopPanelPresenter(const Db::IShopPanelData& shopPanelData,
                                                   Widget::NamedButtonWidget& widget, Engine::GameObject& panelsContent,
                                                   std::function<void(const std::string&)> onClick)
    : _shopPanelData(shopPanelData), _widget(&widget), _panelsContent(&panelsContent) {
    if (Engine::UI::Image* icon = widget.IconImg()) icon->SetSprite(shopPanelData.PanelIcon());
    if (Engine::UI::Label* text = widget.Text()) text->SetText(shopPanelData.PanelName());
    _clickDisposable = Widget::SubscribeClick(
        widget.Button(), [this, onClick = std::move(onClick)] { onClick(_shopPanelData.PanelId()); });
}

void SelectShopPanelPresenter::Select() {
    if (Widget::NamedButtonWidget* widget = _widget.Get()) widget->SelectAlpha(FADE);
    if (Engine::GameObject* content = _panelsContent.Get()) content->SetActive(true);
}

void SelectShopPanelPresenter::Hide() {
    // The button fades over FADE seconds, while the content is switched off at once.
    if (Widget::NamedButtonWidget* widget = _widget.Get()) widget->DeselectAlpha(FADE, 0);
    if (Engine::GameObject* content = _panelsContent.Get()) content->SetActive(false);
}

void SelectShopPanelPresenter::Dispose() {
    if (_clickDisposable) _clickDisposable->Dispose();
    _clickDisposable.reset();
}

} // namespace Ui::Sandbox::ShopMenu
