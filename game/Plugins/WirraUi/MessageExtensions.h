#pragma once
// Shorthands for publishing window messages.
#include "Plugins/WirraUi/WindowMessages.h"

#include "engine/msg/MessageBroker.h"

#include <typeinfo>

namespace WirraUi::MessageExtensions {

/// Opens the window of class T in `scope`.
template <class T>
void OpenWindow(Engine::Msg::IPublisher<MessageOpenWindow>& publisher, UiScope scope) {
    publisher.Publish(MessageOpenWindow(typeid(T), scope));
}

/// Closes the top window when it is of class T.
template <class T>
void CloseWindow(Engine::Msg::IPublisher<MessageCloseWindow>& publisher) {
    publisher.Publish(MessageCloseWindow(typeid(T)));
}

/// Leaves the top window of `scope`.
inline void BackWindow(Engine::Msg::IPublisher<MessageBackWindow>& publisher, UiScope scope) {
    publisher.Publish(MessageBackWindow{scope});
}

} // namespace WirraUi::MessageExtensions
