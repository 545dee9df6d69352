#pragma once
// A slot for a disposable that is known only after the code that may end it has been set up.
#include "engine/rx/IDisposable.h"

namespace Engine::Rx {

// Disposing before the disposable is set disposes it as soon as it is set; a second one throws InvalidOperationException.
/// Takes one disposable, possibly after it has been disposed.
class SingleAssignmentDisposable final : public IDisposable {
public:
    void SetDisposable(DisposablePtr disposable);
    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

private:
    DisposablePtr _current;
    bool _assigned = false;
    bool _disposed = false;
};

} // namespace Engine::Rx
