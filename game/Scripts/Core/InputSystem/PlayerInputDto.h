#pragma once
// The player's input record: one instance made by the input provider and shared by reference with the
// player's controller for its whole life. Sticks and held buttons land in its fields; presses and
// releases are raised as its events.
#include "Scripts/Core/Actions/ActionKey.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"

#include "engine/async/ExceptionBoundary.h"
#include "engine/core/Math.h"
#include "engine/rx/IObservable.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Core::InputSystem {

/// A multicast callback any holder of the record may add handlers to. Handlers run in the order
/// added, each inside the exception boundary; changes during a raise apply from the next one.
template <class... Args>
class InputEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; returns the id that removes it.
    int Add(Handler handler) {
        _handlers.emplace_back(++_lastId, std::move(handler));
        return _lastId;
    }
    void Remove(int id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    bool HasHandlers() const { return !_handlers.empty(); }
    std::size_t HandlerCount() const { return _handlers.size(); }

    /// Calls every handler; without handlers nothing happens.
    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        const auto snapshot = _handlers;
        for (const auto& entry : snapshot) Engine::Async::Guard([&] { entry.second(args...); }, "player input event");
    }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _lastId = 0;
};

/// The held state of one action button.
using ActionHeld = std::pair<Actions::ActionKey, bool>;

struct PlayerInputDto {
    /// The movement stick, smoothed ("Horizontal", "Vertical").
    Engine::Vector2 Move{0};
    /// The movement stick from its own pair stream (equal values).
    Engine::Vector2 MoveRaw{0};
    /// The look pad ("Mouse X", "Mouse Y").
    Engine::Vector2 Look{0};
    /// Set by the first jump press and never cleared; nothing reads it.
    bool Jump = false;
    /// Held state of the sprint button.
    bool Sprint = false;
    /// Never written.
    bool AnalogMovement = false;
    /// For the movement states' walk toggle; the provider never raises it.
    InputEvent<> OnSprintDown;
    /// Raised on every jump press, right after Jump is set.
    InputEvent<> OnJumpDown;
    /// Raised when the stick leaves rest.
    InputEvent<> OnMoveDown;
    /// Raised on every aim press.
    InputEvent<> OnAimDown;
    /// Press (GetDown) and release (GetUp) of each of the four action buttons.
    InputEvent<Actions::ActionKey, Services::Input::InputKeyType> OnAction;
    /// The held state of each action button, one item per change.
    Engine::Rx::Stream<ActionHeld> OnActionGet;
};

} // namespace Core::InputSystem
