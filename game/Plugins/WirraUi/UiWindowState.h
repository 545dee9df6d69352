#pragma once
// The states a window stack hands to windows, and the per-controller state a window makes from one.

namespace WirraUi {

/// Whether a window is shown and whether it has the focus. Only the three shared instances below are
/// ever handed to windows.
struct UiWindowState {
    bool IsActive = false;
    bool InFocus = false;

    static const UiWindowState IsActiveAndFocus;
    static const UiWindowState IsActiveNotFocus;
    static const UiWindowState NotActiveNotFocus;
};

inline const UiWindowState UiWindowState::IsActiveAndFocus{true, true};
inline const UiWindowState UiWindowState::IsActiveNotFocus{true, false};
inline const UiWindowState UiWindowState::NotActiveNotFocus{false, false};

/// One controller's share of a window state: shown, focused, and its draw order (0 is drawn on top).
struct UiControllerState {
    bool IsActive = false;
    bool InFocus = false;
    int Order = 0;

    bool operator==(const UiControllerState&) const = default;
};

} // namespace WirraUi
