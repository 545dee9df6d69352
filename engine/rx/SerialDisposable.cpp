/*
 * Both methods update the slot before disposing what it held, so a Dispose that calls back into
 * this object finds the new state.
 */
#include "engine/rx/SerialDisposable.h"

#include <utility>

namespace Engine::Rx {

void SerialDisposable::SetDisposable(DisposablePtr disposable) {
    if (_disposed) {
        if (disposable) disposable->Dispose();
        return;
    }
    auto previous = std::exchange(_current, std::move(disposable));
    if (previous) previous->Dispose();
}

void SerialDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (auto current = std::move(_current)) current->Dispose();
}

} // namespace Engine::Rx
