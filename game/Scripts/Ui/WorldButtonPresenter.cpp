/*
 * Routes a marker button's click to its listener, at once or through an ad or ticket service.
 * Attach ties the click to the virtual OnCallback: the base calls the listener directly, while the
 * paying presenters ask MayPay first and then hand the service a LaterCallback.
 */
#include "Scripts/Ui/WorldButtonPresenter.h"

#include "engine/core/Log.h"

namespace Ui {

WorldButtonPresenter::WorldButtonPresenter(ICallbackListener& listener, Engine::Component& owner, std::string advMeta)
    : _advMeta(std::move(advMeta)), _callbackListener(&listener), _owner(&owner) {}

void WorldButtonPresenter::Attach(Widget::ButtonWidget& widget) {
    // The old subscription ends before the button check, so attaching a widget without a button
    // leaves the presenter detached.
    Dispose();
    if (!widget.Button()) return;
    // The click handler captures `this`, so the subscription must not outlive the presenter; the
    // destructor disposes it.
    _disposable = Widget::SubscribeClick(widget.Button(), [this] { OnCallback(); });
}

void WorldButtonPresenter::Dispose() {
    if (!_disposable) return;
    _disposable->Dispose();
    _disposable = nullptr;
}

void WorldButtonPresenter::OnCallback() {
    if (ICallbackListener* listener = Listener()) listener->Callback();
}

std::function<void()> WorldButtonPresenter::LaterCallback() const {
    // Captures the listener pointer and the owner's handle instead of `this`, so the answer may
    // arrive after the presenter itself is gone.
    return [listener = _callbackListener, owner = _owner] {
        if (owner) listener->Callback();
    };
}

namespace {

/// A paid request only goes out while the listener could give something for it.
bool MayPay(const ICallbackListener* listener, const std::string& meta) {
    if (!listener) return false;
    if (listener->CanPay()) return true;
    Engine::Log::Info("World button \"" + meta + "\": nothing to give now; no ad or ticket is taken");
    return false;
}

} // namespace

AdvWorldButtonPresenter::AdvWorldButtonPresenter(ICallbackListener& listener, Engine::Component& owner,
                                                 std::string advMeta, std::shared_ptr<Adv::IAdvService> advService)
    : WorldButtonPresenter(listener, owner, std::move(advMeta)), _advService(std::move(advService)) {}

void AdvWorldButtonPresenter::OnCallback() {
    // Without a service the click does nothing, and CanPay is not even asked.
    if (!_advService || !MayPay(Listener(), _advMeta)) return;
    _advService->RewardRequest(LaterCallback(), _advMeta);
}

TicketWorldButtonPresenter::TicketWorldButtonPresenter(ICallbackListener& listener, Engine::Component& owner,
                                                       std::string advMeta,
                                                       std::shared_ptr<Ticket::ITicketService> ticketService)
    : WorldButtonPresenter(listener, owner, std::move(advMeta)), _ticketService(std::move(ticketService)) {}

void TicketWorldButtonPresenter::OnCallback() {
    if (!_ticketService || !MayPay(Listener(), _advMeta)) return;
    _ticketService->TryUseTicket(LaterCallback(), _advMeta);
}

} // namespace Ui
