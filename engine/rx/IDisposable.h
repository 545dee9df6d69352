#pragma once
// Disposables: the handles that end subscriptions and other lasting effects.
#include <functional>
#include <memory>

namespace Engine::Rx {

/// Something that ends when disposed. Dispose is idempotent.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

/// The currency of subscriptions, shared by composites, token bindings and callers; dropping it does not dispose.
using DisposablePtr = std::shared_ptr<IDisposable>;

namespace Disposable {

/// A disposable that runs `action` on its first Dispose.
DisposablePtr Create(std::function<void()> action);
/// A disposable that does nothing.
DisposablePtr Empty();

} // namespace Disposable

} // namespace Engine::Rx
