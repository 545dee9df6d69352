#pragma once
// The window framework's messages: small value records, one broker each.
#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>

namespace WirraUi {

class IWindow;

/// Which window stack a message is for; a windows controller reacts only to its own scope.
enum class UiScope : std::uint8_t { Local = 0, Project = 1 };

/// The type of a window class, as window messages name it.
using WindowType = std::optional<std::type_index>;

/// Open the window of `Type`, or, when `Type` is empty, the window named `Name`.
struct MessageOpenWindow {
    WindowType Type;
    std::string Name;
    /// Carried but not consulted by the framework.
    bool CloseLastPopUp = false;
    UiScope Scope = UiScope::Local;

    MessageOpenWindow(std::type_index type, UiScope scope) : Type(type), Scope(scope) {}
    MessageOpenWindow(std::string name, bool closeLastPopUp, UiScope scope)
        : Name(std::move(name)), CloseLastPopUp(closeLastPopUp), Scope(scope) {}
};

/// Close the top window if it has `Type`.
struct MessageCloseWindow {
    WindowType Type;
    IWindow* Window = nullptr;
    UiScope Scope = UiScope::Local;

    explicit MessageCloseWindow(IWindow* window) : Window(window) {}
    explicit MessageCloseWindow(std::type_index type) : Type(type) {}
};

/// Leave the top window.
struct MessageBackWindow {
    UiScope Scope = UiScope::Local;
};

/// Leave windows until one is left.
struct MessageOpenRootWindow {};

/// Notification: a window was opened.
struct MessageShowWindow {
    IWindow* Window = nullptr;
};

/// Notification: a window became current.
struct MessageActiveWindow {
    IWindow* Window = nullptr;
};

/// Notification: a window took the focus.
struct MessageFocusWindow {
    IWindow* Window = nullptr;
};

} // namespace WirraUi
