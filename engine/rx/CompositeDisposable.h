#pragma once
// A group of disposables ended together.
#include "engine/rx/IDisposable.h"

#include <vector>

namespace Engine::Rx {

// Items are disposed in the order they were added; once disposed, an added item is disposed at once.
// Unlike a plain handle it also disposes its contents when destroyed, so an object's subscriptions end with it.
/// Disposables ended together.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override;

    void Add(DisposablePtr item);
    /// Removes `item` and disposes it; returns whether it was held.
    bool Remove(const DisposablePtr& item);
    /// Disposes and removes every item, but stays usable.
    void Clear();
    void Dispose() override;
    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<DisposablePtr> _items;
    bool _disposed = false;
};

} // namespace Engine::Rx
