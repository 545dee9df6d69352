/*
 * Supplies two stock disposables: one wraps an action that runs once, the other is a single shared
 * object with no effect.
 */
#include "engine/rx/IDisposable.h"

namespace Engine::Rx {
namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        auto action = std::move(_action);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly before
        // the action can call back.
        _action = nullptr;
        if (action) action();
    }

private:
    std::function<void()> _action;
};

class EmptyDisposable final : public IDisposable {
public:
    void Dispose() override {}
};

} // namespace

DisposablePtr Disposable::Create(std::function<void()> action) {
    return std::make_shared<ActionDisposable>(std::move(action));
}

DisposablePtr Disposable::Empty() {
    static const DisposablePtr empty = std::make_shared<EmptyDisposable>();
    return empty;
}

} // namespace Engine::Rx
