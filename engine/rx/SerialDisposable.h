#pragma once
// A slot whose disposable is replaced over time, each replacement ending the previous one.
#include "engine/rx/IDisposable.h"

namespace Engine::Rx {

/// Holds the current disposable; setting a new one disposes the old, and once disposed each one set is disposed at once.
class SerialDisposable final : public IDisposable {
public:
    void SetDisposable(DisposablePtr disposable);
    const DisposablePtr& Current() const { return _current; }
    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

private:
    DisposablePtr _current;
    bool _disposed = false;
};

} // namespace Engine::Rx
