/*
 * Keeps shared handles in a vector and empties it before disposing them, so an item may call back
 * into the group without disturbing the loop.
 */
#include "engine/rx/CompositeDisposable.h"

#include <algorithm>
#include <utility>

namespace Engine::Rx {
namespace {

void DisposeAll(std::vector<DisposablePtr> items) {
    for (auto& item : items)
        if (item) item->Dispose();
}

} // namespace

CompositeDisposable::~CompositeDisposable() { Dispose(); }

void CompositeDisposable::Add(DisposablePtr item) {
    if (!item) return;
    if (_disposed) {
        item->Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const DisposablePtr& item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end()) return false;
    auto held = std::move(*it);
    _items.erase(it);
    // Already erased, and kept alive by `held`.
    held->Dispose();
    return true;
}

void CompositeDisposable::Clear() { DisposeAll(std::exchange(_items, {})); }

void CompositeDisposable::Dispose() {
    if (_disposed) return;
    // Set before the items go, so one added meanwhile is disposed at once.
    _disposed = true;
    DisposeAll(std::exchange(_items, {}));
}

} // namespace Engine::Rx
