#pragma once
// The UI model's driver: lays out every canvas, hit-tests pointers, routes pointer, drag and text
// events, and builds the draw list. Runs without a window or GL context: the platform layer (and tests)
// feed it pointer and text events; the renderer reads BuildDrawList().
//
// Layout pass (FramePhase::PostLate, after every late callback): each root canvas is placed over the
// whole screen at its scale factor; every active object below it, in sibling order, gets its screen
// rect from its RectTransform; layout groups place their children before those are visited; canvas
// groups combine alpha, interactable and blocks-raycasts; RectMasks and scroll viewports clip. The pass
// records the widgets in draw order, which is also the hit-test order reversed. An object without a
// RectTransform fills its parent's rect.
//
// Hit test: the last drawn graphic that is a raycast target, contains the point inside its clip rect
// and is not under a CanvasGroup that stops raycasts. Events bubble from it up to the nearest handler.
//
// Pointers: the mouse is pointer -1, fingers 0..n. Each pointer is captured by the handlers it went
// down on: they get its moves, drags and release wherever it goes. A pointer starts a drag on the
// nearest drag handler once it moved the drag threshold (or at once for handlers that ignore it); if
// that handler is not the one pressed, the pressed one gets its release at once and no click follows.
// One press per pointer at a time; a second PointerDown of a pressed pointer is ignored. Enter and exit
// go to the nearest IPointerEnterHandler. Main thread only.
#include "engine/core/Math.h"
#include "engine/input/IUiInputTarget.h"
#include "engine/ui/UiDrawList.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Canvas;
class InputField;

/// Editing keys an input field understands (the platform maps its key codes onto these).
using UiKey = Input::UiKey;

class UiSystem {
public:
    /// Pixels a pointer must move from its press before a drag begins.
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10;

    /// Installs the layout hook and the touch controls' input source; repeating replaces them.
    /// Enabling the first canvas calls this.
    static void Install();
    static void Uninstall();
    /// Forgets canvases, pointers, focus and the last layout; restores the default settings (tests).
    static void Reset();

    /// Screen size in pixels (the window sets it on start and on every resize).
    static void SetScreenSize(Vector2 size);
    static Vector2 ScreenSize();
    static void SetDragThreshold(float pixels);
    static float DragThreshold();

    /// Lays out every root canvas now (the frame hook calls this once per frame).
    static void Layout();
    /// The draw list of the last layout, in draw order (rebuilt by each call).
    static const UiDrawList& BuildDrawList();
    /// Number of objects the last layout placed.
    static std::size_t LaidOutCount();

    /// The topmost raycast target at a screen point, or nullptr.
    static GameObject* Raycast(Vector2 position);

    static void PointerDown(int pointerId, Vector2 position, int button = 0);
    static void PointerMove(int pointerId, Vector2 position);
    static void PointerUp(int pointerId, Vector2 position);
    /// Ends a pressed pointer without a click (a cancelled touch, a lost window focus).
    static void PointerCancel(int pointerId);
    /// Whether the pointer's last position is over a raycast target of the UI.
    static bool IsPointerOverUi(int pointerId);
    /// Whether the pointer is pressed and went down on a raycast target of the UI.
    static bool IsPointerTaken(int pointerId);

    /// Text typed while an input field has the focus (UTF-8, as SDL text-input events deliver it).
    static void TextInput(const std::string& utf8);
    static void KeyDown(UiKey key);
    /// Whether an input field has the focus (the platform then turns on text input).
    static bool WantsTextInput();
    static InputField* FocusedInputField();
    /// Gives the focus to `field` (nullptr clears it); the field losing it ends its edit.
    static void SetFocus(InputField* field);

    /// The UI as the window system's input target (it forwards to the calls above).
    static Input::IUiInputTarget& InputTarget();

    /// Called by canvases when they are enabled and disabled.
    static void RegisterCanvas(Canvas& canvas);
    static void UnregisterCanvas(Canvas& canvas);
};

} // namespace Engine::UI
