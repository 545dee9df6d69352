#pragma once
// The look area: a pointer dragging across it turns its movement into the named look axes. Each frame
// the movement since the previous frame, in canvas units times Sensitivity, becomes the axes' value
// (right and up positive); a pointer standing still gives zero. One pointer drives it at a time, and
// only a pointer that went down on it: pointers taken by widgets above it never reach it.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/touch/TouchInputSource.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI::Touch {

class LookPad final : public Component,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler,
                      public ITouchControl {
public:
    const std::string& HorizontalAxis() const { return _horizontalAxis; }
    void SetHorizontalAxis(std::string name) { _horizontalAxis = std::move(name); }
    const std::string& VerticalAxis() const { return _verticalAxis; }
    void SetVerticalAxis(std::string name) { _verticalAxis = std::move(name); }
    /// Axis value per canvas unit of movement.
    float Sensitivity() const { return _sensitivity; }
    void SetSensitivity(float s) { _sensitivity = s; }

    bool IsPressed() const { return _pointerId != NO_POINTER; }
    /// Movement gathered since the last sample, in canvas units (x right, y up).
    Vector2 PendingDelta() const { return _pending; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }
    void WriteInput(Input::RawInputFrame& frame) override;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<LookPad>& b);

private:
    static constexpr int NO_POINTER = -1000;

    std::string _horizontalAxis = "Mouse X";
    std::string _verticalAxis = "Mouse Y";
    float _sensitivity = 0.05f;

    Vector2 _pending{0, 0};
    int _pointerId = NO_POINTER;
};

} // namespace Engine::UI::Touch
