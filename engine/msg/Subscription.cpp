/*
 * Moves and ends subscription handles so that a dispose callback has one owner and runs at most
 * once.
 */
#include "engine/msg/Subscription.h"

#include "engine/core/Log.h"

#include <utility>

namespace Engine::Msg {

Subscription::Subscription(Subscription&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        _dispose = std::exchange(other._dispose, nullptr);
    }
    return *this;
}

Subscription::~Subscription() { Dispose(); }

void Subscription::Dispose() {
    // Emptied before the call, so a nested Dispose finds nothing to run.
    auto dispose = std::exchange(_dispose, nullptr);
    if (!dispose) return;
    try {
        dispose();
    } catch (const std::exception& e) {
        Log::Exception(e, "Subscription");
    }
}

} // namespace Engine::Msg
