#pragma once
// Container registrations of the window framework.
#include "Plugins/WirraUi/WindowMessages.h"

#include "engine/di/ContainerBuilder.h"
#include "engine/msg/MessageBroker.h"

namespace WirraUi {

/// Registers one broker per message type, under its publisher and subscriber interfaces.
template <class T>
void RegisterMessageBroker(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Engine::Msg::MessageBroker<T>>().AsImplementedInterfaces();
}

class RegisterExtensions {
public:
    /// One broker each for the seven window messages.
    static void RegisterUiSignals(Engine::Di::ContainerBuilder& builder) {
        RegisterMessageBroker<MessageOpenWindow>(builder);
        RegisterMessageBroker<MessageCloseWindow>(builder);
        RegisterMessageBroker<MessageOpenRootWindow>(builder);
        RegisterMessageBroker<MessageShowWindow>(builder);
        RegisterMessageBroker<MessageActiveWindow>(builder);
        RegisterMessageBroker<MessageFocusWindow>(builder);
        RegisterMessageBroker<MessageBackWindow>(builder);
    }
};

} // namespace WirraUi
