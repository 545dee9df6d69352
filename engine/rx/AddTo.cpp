/*
 * Ties a disposable to a composite or a token. For a token, the callback and the returned handle
 * share one TokenBinding, and whichever acts first moves the target out, so the other finds null.
 */
#include "engine/rx/AddTo.h"

namespace Engine::Rx {
namespace {

// Owned by the token's callback while bound, and by the returned handle.
struct TokenBinding {
    DisposablePtr target;
    CancellationRegistration registration;
};

class TokenBoundDisposable final : public IDisposable {
public:
    explicit TokenBoundDisposable(std::shared_ptr<TokenBinding> binding) : _binding(std::move(binding)) {}
    void Dispose() override {
        // Emptied first, so a repeated or nested Dispose does nothing.
        auto binding = std::move(_binding);
        if (!binding) return;
        binding->registration.Dispose();
        if (auto target = std::move(binding->target)) target->Dispose();
    }

private:
    std::shared_ptr<TokenBinding> _binding;
};

} // namespace

DisposablePtr AddTo(DisposablePtr disposable, CompositeDisposable& owner) {
    owner.Add(disposable);
    // A composite that was already disposed has disposed it by now.
    return disposable;
}

DisposablePtr AddTo(DisposablePtr disposable, const CancellationToken& token) {
    if (!disposable) return disposable;
    // An already canceled token gets no registration; the handle comes back disposed.
    if (token.IsCancellationRequested()) {
        disposable->Dispose();
        return disposable;
    }
    if (!token.CanBeCanceled()) return disposable;
    auto binding = std::make_shared<TokenBinding>();
    binding->target = disposable;
    binding->registration = token.Register([binding] {
        if (auto target = std::move(binding->target)) target->Dispose();
    });
    return std::make_shared<TokenBoundDisposable>(std::move(binding));
}

} // namespace Engine::Rx
