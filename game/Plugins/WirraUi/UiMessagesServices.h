/*
 * Gathers the broker ends of the window messages behind two interfaces, so a window stack takes
 * one publishing object and one receiving object instead of a pointer per message. A message goes
 * out through a publisher reference, passes its broker and reaches the callbacks subscribed
 * through the receiving side. The filter is given along with a subscription and drops messages
 * meant for another scope. Both holders get their pointers at construction and never change them.
 */
#pragma once
// Holders of the window messages' publishers and subscribers (project scope), and the filter that
// lets a window stack hear only the messages of its own scope.
#include "Plugins/WirraUi/WindowMessages.h"

#include "engine/di/Implements.h"
#include "engine/msg/MessageBroker.h"

#include <memory>

namespace WirraUi {

// Holding the pointer shares ownership of the publisher, so a reference handed out from it stays
// valid at least as long as its holder.
template <class T>
using PublisherPtr = std::shared_ptr<Engine::Msg::IPublisher<T>>;
template <class T>
using SubscriberPtr = std::shared_ptr<Engine::Msg::ISubscriber<T>>;

// The sending side covers both requests (open, back, open root, close) and notifications (active,
// focus, show). Accessors return references, so callers have no null to test, but they must not
// keep a reference beyond the service's life.
class IUiMessagesPublisherService {
public:
    virtual ~IUiMessagesPublisherService() = default;
    virtual Engine::Msg::IPublisher<MessageOpenWindow>& OpenWindowPublisher() const = 0;
    virtual Engine::Msg::IPublisher<MessageBackWindow>& BackWindowPublisher() const = 0;
    virtual Engine::Msg::IPublisher<MessageOpenRootWindow>& OpenRootWindowPublisher() const = 0;
    virtual Engine::Msg::IPublisher<MessageActiveWindow>& MessageActiveWindowPublisher() const = 0;
    virtual Engine::Msg::IPublisher<MessageFocusWindow>& MessageFocusWindowPublisher() const = 0;
    virtual Engine::Msg::IPublisher<MessageShowWindow>& MessageShowWindowPublisher() const = 0;
    virtual Engine::Msg::IPublisher<MessageCloseWindow>& MessageCloseWindowPublisher() const = 0;
};

// Each accessor dereferences its pointer without a check, so all seven constructor arguments must
// be non-null.
class UiMessagesPublisherService final : public Engine::Di::Implements<IUiMessagesPublisherService> {
public:
    // Every parameter has its own message type, so passing two publishers in the wrong order fails
    // to compile rather than misrouting messages.
    UiMessagesPublisherService(PublisherPtr<MessageOpenWindow> openWindow, PublisherPtr<MessageBackWindow> backWindow,
                               PublisherPtr<MessageOpenRootWindow> openRootWindow,
                               PublisherPtr<MessageActiveWindow> activeWindow,
                               PublisherPtr<MessageFocusWindow> focusWindow, PublisherPtr<MessageShowWindow> showWindow,
                               PublisherPtr<MessageCloseWindow> closeWindow)
        : _openWindow(std::move(openWindow)), _backWindow(std::move(backWindow)),
          _openRootWindow(std::move(openRootWindow)), _activeWindow(std::move(activeWindow)),
          _focusWindow(std::move(focusWindow)), _showWindow(std::move(showWindow)),
          _closeWindow(std::move(closeWindow)) {}

    Engine::Msg::IPublisher<MessageOpenWindow>& OpenWindowPublisher() const override { return *_openWindow; }
    Engine::Msg::IPublisher<MessageBackWindow>& BackWindowPublisher() const override { return *_backWindow; }
    Engine::Msg::IPublisher<MessageOpenRootWindow>& OpenRootWindowPublisher() const override {
        return *_openRootWindow;
    }
    Engine::Msg::IPublisher<MessageActiveWindow>& MessageActiveWindowPublisher() const override {
        return *_activeWindow;
    }
    Engine::Msg::IPublisher<MessageFocusWindow>& MessageFocusWindowPublisher() const override { return *_focusWindow; }
    Engine::Msg::IPublisher<MessageShowWindow>& MessageShowWindowPublisher() const override { return *_showWindow; }
    Engine::Msg::IPublisher<MessageCloseWindow>& MessageCloseWindowPublisher() const override { return *_closeWindow; }

private:
    // Set once by the constructor. The accessors can be const and still return mutable publishers,
    // because a const shared_ptr does not make its target const.
    PublisherPtr<MessageOpenWindow> _openWindow;
    PublisherPtr<MessageBackWindow> _backWindow;
    PublisherPtr<MessageOpenRootWindow> _openRootWindow;
    PublisherPtr<MessageActiveWindow> _activeWindow;
    PublisherPtr<MessageFocusWindow> _focusWindow;
    PublisherPtr<MessageShowWindow> _showWindow;
    PublisherPtr<MessageCloseWindow> _closeWindow;
};

// The receiving side offers just the four requests a window stack obeys. The show, active and
// focus notifications have no subscriber here; a listener for those needs the broker's own
// subscriber interface.
class IUiMessagesReceiverService {
public:
    virtual ~IUiMessagesReceiverService() = default;
    virtual Engine::Msg::ISubscriber<MessageOpenWindow>& OpenWindowSubscriber() const = 0;
    virtual Engine::Msg::ISubscriber<MessageCloseWindow>& CloseWindowSubscriber() const = 0;
    virtual Engine::Msg::ISubscriber<MessageBackWindow>& BackWindowSubscriber() const = 0;
    // MessageOpenRootWindow has no Scope member, so UiMessageFilter cannot be applied to this
    // subscription.
    virtual Engine::Msg::ISubscriber<MessageOpenRootWindow>& OpenRootWindowSubscriber() const = 0;
};

// The same rule holds as for the publishers: all four pointers must be non-null, since the
// accessors dereference them unchecked.
class UiMessagesReceiverService final : public Engine::Di::Implements<IUiMessagesReceiverService> {
public:
    UiMessagesReceiverService(SubscriberPtr<MessageOpenWindow> openWindow,
                              SubscriberPtr<MessageCloseWindow> closeWindow,
                              SubscriberPtr<MessageBackWindow> backWindow,
                              SubscriberPtr<MessageOpenRootWindow> openRootWindow)
        : _openWindow(std::move(openWindow)), _closeWindow(std::move(closeWindow)), _backWindow(std::move(backWindow)),
          _openRootWindow(std::move(openRootWindow)) {}

    Engine::Msg::ISubscriber<MessageOpenWindow>& OpenWindowSubscriber() const override { return *_openWindow; }
    Engine::Msg::ISubscriber<MessageCloseWindow>& CloseWindowSubscriber() const override { return *_closeWindow; }
    Engine::Msg::ISubscriber<MessageBackWindow>& BackWindowSubscriber() const override { return *_backWindow; }
    Engine::Msg::ISubscriber<MessageOpenRootWindow>& OpenRootWindowSubscriber() const override {
        return *_openRootWindow;
    }

private:
    SubscriberPtr<MessageOpenWindow> _openWindow;
    SubscriberPtr<MessageCloseWindow> _closeWindow;
    SubscriberPtr<MessageBackWindow> _backWindow;
    SubscriberPtr<MessageOpenRootWindow> _openRootWindow;
};

/// Passes a message only when its scope is `_uiScope`.
template <class T>
class UiMessageFilter {
public:
    // T must have a Scope member comparable with UiScope. A filter built with UiScope::Project
    // passes a message whose Scope is Project and rejects one left at the default, Local.
    explicit UiMessageFilter(UiScope uiScope) : _uiScope(uiScope) {}
    bool operator()(const T& message) const { return message.Scope == _uiScope; }

private:
    UiScope _uiScope;
};

} // namespace WirraUi
