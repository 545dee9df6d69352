#pragma once
// The handle a subscription returns: disposing it (or destroying it) ends the subscription.
#include <functional>

namespace Engine::Msg {

/// Move-only. Ends its subscription once, on Dispose or destruction; Release keeps it for the
/// source's whole life.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    /// `dispose` runs once when the subscription ends.
    explicit Subscription(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void Dispose();
    /// Forgets the subscription without ending it.
    void Release() { _dispose = nullptr; }
    /// Whether this handle still ends a live subscription.
    bool IsActive() const { return static_cast<bool>(_dispose); }

private:
    std::function<void()> _dispose;
};

} // namespace Engine::Msg
