#pragma once
// A context-wide way to reach the brokers of a container without injection. The project scope
// sets the provider once it is built.
#include "engine/core/EngineContext.h"
#include "engine/di/IObjectResolver.h"
#include "engine/msg/MessageBroker.h"

#include <memory>

namespace Engine::Msg {

class GlobalBroker {
public:
    /// Makes `resolver` the source of GetPublisher/GetSubscriber; null clears it.
    static void SetProvider(Di::IObjectResolver* resolver) { Provider() = resolver; }
    static bool HasProvider() { return Provider() != nullptr; }

    template <class T>
    static std::shared_ptr<IPublisher<T>> GetPublisher() {
        return Provider() ? Provider()->TryResolve<IPublisher<T>>() : nullptr;
    }
    template <class T>
    static std::shared_ptr<ISubscriber<T>> GetSubscriber() {
        return Provider() ? Provider()->TryResolve<ISubscriber<T>>() : nullptr;
    }

private:
    struct ProviderSlot {
        Di::IObjectResolver* resolver = nullptr;
    };
    static Di::IObjectResolver*& Provider() { return EngineContext::Current().Get<ProviderSlot>().resolver; }
};

} // namespace Engine::Msg
