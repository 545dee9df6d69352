#pragma once
// Cancellation tokens: a source cancels, tokens observe. Callbacks run synchronously on Cancel,
// in registration order, each inside an exception boundary.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {
struct CancellationState;
}

/// Ends a callback registration; unregisters on Dispose or destruction.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id);
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    void Dispose();
    /// Keeps the callback registered for the token's whole life.
    void Release() { _state.reset(); }

private:
    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

/// Observes a cancellation source. A default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}

    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    /// Registers a callback; when the token is already cancelled it runs at once.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;
    /// Throws OperationCanceledException when cancelled.
    void ThrowIfCancellationRequested() const;
    /// Number of live registrations (diagnostics and leak tests).
    std::size_t RegistrationCount() const;

    bool operator==(const CancellationToken& o) const { return _state == o._state; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

/// Owns a cancellation; copies share it.
class CancellationSource {
public:
    CancellationSource();
    CancellationToken Token() const { return CancellationToken(_state); }
    /// Cancels once; later calls do nothing.
    void Cancel();
    bool IsCancellationRequested() const;
    /// A source cancelled when any of `tokens` is (or by its own Cancel).
    static CancellationSource CreateLinked(const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<Detail::CancellationState> _state;
    std::shared_ptr<std::vector<CancellationRegistration>> _links;
};

} // namespace Engine
