#pragma once
// Presenters that bind a marker button to a listener: the plain one calls the listener on each click,
// the ad one only once a rewarded ad has paid out, the ticket one only once a ticket was spent.
//
// The listener is a scene component's: every call to it goes through the owner's handle, so an answer
// that arrives after the owner was destroyed (a reward at the end of a long ad) is simply dropped.
#include "Scripts/Adv/SimpleAdvService.h"
#include "Scripts/Ticket/TicketService.h"
#include "Scripts/Ui/Widget/ButtonWidget.h"

#include "engine/rx/IDisposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Ui {

/// What a world button calls when its condition is met.
class ICallbackListener {
public:
    virtual ~ICallbackListener() = default;
    virtual void Callback() = 0;
    /// Whether a paid call would give anything now; the paying buttons ask before they take an ad or a
    /// ticket. Listeners that can always give keep this default.
    virtual bool CanPay() const { return true; }
};

class WorldButtonPresenter {
public:
    /// `owner` is the scene component that `listener` belongs to.
    WorldButtonPresenter(ICallbackListener& listener, Engine::Component& owner, std::string advMeta);
    virtual ~WorldButtonPresenter() { Dispose(); }
    WorldButtonPresenter(const WorldButtonPresenter&) = delete;
    WorldButtonPresenter& operator=(const WorldButtonPresenter&) = delete;

    /// Subscribes the widget's button clicks (ending a subscription made before); a widget without a
    /// button subscribes nothing.
    void Attach(Widget::ButtonWidget& widget);
    /// Ends the click subscription.
    void Dispose();
    /// Runs what a click runs.
    void Click() { OnCallback(); }

    const std::string& AdvMeta() const { return _advMeta; }
    bool IsAttached() const { return _disposable != nullptr; }

protected:
    /// Calls the listener.
    virtual void OnCallback();
    /// The listener while its owner lives; null after.
    ICallbackListener* Listener() const { return _owner ? _callbackListener : nullptr; }
    /// A call of the listener for later, made only if the owner still lives then.
    std::function<void()> LaterCallback() const;

    std::string _advMeta;

private:
    ICallbackListener* _callbackListener;
    Engine::Handle<Engine::Component> _owner;
    Engine::Rx::DisposablePtr _disposable;
};

class AdvWorldButtonPresenter final : public WorldButtonPresenter {
public:
    AdvWorldButtonPresenter(ICallbackListener& listener, Engine::Component& owner, std::string advMeta,
                            std::shared_ptr<Adv::IAdvService> advService);

protected:
    /// Asks for a rewarded ad that calls the listener when it pays out.
    void OnCallback() override;

private:
    std::shared_ptr<Adv::IAdvService> _advService;
};

class TicketWorldButtonPresenter final : public WorldButtonPresenter {
public:
    TicketWorldButtonPresenter(ICallbackListener& listener, Engine::Component& owner, std::string advMeta,
                               std::shared_ptr<Ticket::ITicketService> ticketService);

protected:
    /// Spends a ticket for the listener; with none left the wallet opens the shop.
    void OnCallback() override;

private:
    std::shared_ptr<Ticket::ITicketService> _ticketService;
};

} // namespace Ui
