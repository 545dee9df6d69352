#pragma once
// A window-system input event in the engine's own terms. The SDL layer translates its events into
// these; tests inject them directly.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace Engine::Input {

struct DeviceEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseButtonDown,
        MouseButtonUp,
        MouseMotion,
        MouseWheel,
        FingerDown,
        FingerMotion,
        FingerUp,
        TextInput,
        /// The window lost the keyboard focus: every held input is released.
        FocusLost,
        WindowResized,
        Quit,
    };
    Type What = Type::Quit;
    /// Keys: the keyboard scancode; mouse buttons: 1 left, 2 middle, 3 right.
    int Code = 0;
    /// A key event produced by the keyboard's auto-repeat.
    bool Repeat = false;
    /// Mouse and fingers: position in screen pixels, origin top-left, y down. Resize: the new size.
    Vector2 Position{0};
    /// Mouse motion: movement in pixels (y down); wheel: steps (y away from the user, x right).
    Vector2 Delta{0};
    /// Fingers: the device's identifier of the touch, stable from down to up.
    std::int64_t FingerId = 0;
    /// Text input: UTF-8 text.
    std::string Text;
};

} // namespace Engine::Input
