#pragma once
// Pointer events of the UI model and the handler interfaces components implement to receive them.
// An event goes to the first component implementing the handler on the object that was hit or on its
// nearest ancestor (the event bubbles up the hierarchy until a handler takes it).
#include "engine/core/Math.h"

namespace Engine::UI {

/// The mouse is pointer -1; fingers are pointers 0, 1, 2 ...
inline constexpr int MOUSE_POINTER_ID = -1;

/// What a handler learns about one pointer event. Positions are screen pixels (top-left origin, y down).
struct PointerEventData {
    int pointerId = MOUSE_POINTER_ID;
    /// Where the pointer is now.
    Vector2 position{0};
    /// Movement since the previous event of this pointer.
    Vector2 delta{0};
    /// Where the pointer went down.
    Vector2 pressPosition{0};
    /// Mouse button: 0 left, 1 right, 2 middle; fingers report 0.
    int button = 0;
    /// True between begin-drag and end-drag.
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

/// Receives the release of a pointer that went down on it, wherever the pointer is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

/// Receives a release over the same handler the pointer went down on, unless a drag took the pointer.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

/// A pointer (pressed or the hovering mouse) moved onto it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

/// A pointer left it (or a finger lifted over it).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

/// Receives every move of a pointer dragging it. A drag starts once the pointer has moved the drag
/// threshold away from its press position, or at its first move when UseDragThreshold is false.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    /// Whether this handler waits for the drag threshold before its drag begins.
    virtual bool UseDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

} // namespace Engine::UI
