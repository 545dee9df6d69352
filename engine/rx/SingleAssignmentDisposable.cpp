/*
 * Assignment and disposal are tracked by separate flags, so they can come in either order.
 */
#include "engine/rx/SingleAssignmentDisposable.h"

#include "engine/core/Errors.h"

namespace Engine::Rx {

void SingleAssignmentDisposable::SetDisposable(DisposablePtr disposable) {
    if (_assigned) throw InvalidOperationException("Disposable is already assigned.");
    // Set before the disposed check and for null too, so a second call throws in those cases as
    // well.
    _assigned = true;
    if (_disposed) {
        if (disposable) disposable->Dispose();
        return;
    }
    _current = std::move(disposable);
}

void SingleAssignmentDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (auto current = std::move(_current)) current->Dispose();
}

} // namespace Engine::Rx
