#pragma once
// What the window system's input hands to the UI model: pointers (the mouse is pointer -1, fingers
// 0, 1, ...), typed text, editing keys and the window size. The UI implements it and the application
// makes it SdlInput's target, so input never depends on the UI; without a target, pointers go to the
// game only and text input stays off.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace Engine::Input {

/// Editing keys an input field understands (the platform maps its key codes onto these).
enum class UiKey : std::uint8_t { Backspace, Delete, Left, Right, Home, End, Return, Escape };

class IUiInputTarget {
public:
    virtual ~IUiInputTarget() = default;
    virtual void PointerDown(int pointerId, Vector2 position) = 0;
    virtual void PointerMove(int pointerId, Vector2 position) = 0;
    virtual void PointerUp(int pointerId, Vector2 position) = 0;
    /// Ends a pressed pointer without a click (a lost window focus).
    virtual void PointerCancel(int pointerId) = 0;
    /// Whether the pointer is pressed and went down on an element of the UI (so it is not game input).
    virtual bool IsPointerTaken(int pointerId) const = 0;
    /// Text typed while the UI wants text (UTF-8).
    virtual void TextInput(const std::string& utf8) = 0;
    virtual void KeyDown(UiKey key) = 0;
    /// Whether the UI edits text now: keys then go to it rather than the game, and text input is on.
    virtual bool WantsTextInput() const = 0;
    /// The window's size in points, on start and on every resize.
    virtual void SetScreenSize(Vector2 size) = 0;
};

} // namespace Engine::Input
