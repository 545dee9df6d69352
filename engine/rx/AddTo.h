#pragma once
// Binding a disposable's life to an owner: a composite, or a cancellation token (an object's or a scope's).
#include "engine/core/Cancellation.h"
#include "engine/rx/CompositeDisposable.h"

namespace Engine::Rx {

/// Adds `disposable` to `owner` (disposed with it); returns `disposable`.
DisposablePtr AddTo(DisposablePtr disposable, CompositeDisposable& owner);

// At once when the token has canceled already; never for a token that cannot cancel. The returned handle
// ends both the binding and `disposable`: dispose it rather than the original to leave no registration
// on a long-lived token.
/// Disposes `disposable` when `token` cancels; returns the handle that ends both.
DisposablePtr AddTo(DisposablePtr disposable, const CancellationToken& token);

} // namespace Engine::Rx
