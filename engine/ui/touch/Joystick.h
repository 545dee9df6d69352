#pragma once
// The on-screen movement stick: a pointer pressing its rect (the pad) sets the stick's value to the
// pointer's offset from the pad's centre over Radius canvas units, clamped to length 1 (each axis
// -1..1, right and up positive), zero inside the dead zone. The knob shows the value: its centre lies
// value times the knob's travel from the pad's centre, the travel being Radius but never more than
// half the pad's smaller side minus half the knob's larger side, so the knob stays inside a round pad.
// Releasing the pointer returns the value and the knob to exactly zero. One pointer drives it at a time.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/touch/TouchInputSource.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {
class RectTransform;
}

namespace Engine::UI::Touch {

class Joystick final : public Component,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler,
                       public ITouchControl {
public:
    /// Named axis that receives the horizontal value.
    const std::string& HorizontalAxis() const { return _horizontalAxis; }
    void SetHorizontalAxis(std::string name) { _horizontalAxis = std::move(name); }
    const std::string& VerticalAxis() const { return _verticalAxis; }
    void SetVerticalAxis(std::string name) { _verticalAxis = std::move(name); }
    /// Knob travel in canvas units; 0 or less uses half the rect's smaller side.
    float Radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    /// Offsets below this fraction of the radius count as zero.
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float d) { _deadZone = d; }
    RectTransform* Knob() const;
    void SetKnob(RectTransform* knob);

    /// Current value, each axis -1..1 (x right, y up).
    Vector2 Value() const { return _value; }
    /// Farthest the knob's centre goes from the pad's centre, in canvas units.
    float KnobTravel() const;
    bool IsPressed() const { return _pointerId != NO_POINTER; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }
    void WriteInput(Input::RawInputFrame& frame) override;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Joystick>& b);

private:
    static constexpr int NO_POINTER = -1000;
    void Follow(Vector2 screenPosition);
    void Release();
    float RadiusUnits() const;

    std::string _horizontalAxis = "Horizontal";
    std::string _verticalAxis = "Vertical";
    float _radius = 0;
    float _deadZone = 0.1f;
    Handle<RectTransform> _knob;

    Vector2 _value{0, 0};
    int _pointerId = NO_POINTER;
};

} // namespace Engine::UI::Touch
