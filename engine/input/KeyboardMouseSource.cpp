/*
 * Gathers device events between samples and turns them into one frame of named controls. Handle
 * keeps the inputs held now, the inputs pressed since the last sample and the sums of motion and
 * wheel. Sample reads these through the map, then clears all but the held set, so a key kept down
 * goes on counting in later frames.
 */
#include "engine/input/KeyboardMouseSource.h"

namespace Engine::Input {

KeyboardMouseSource::KeyboardMouseSource(InputMap map) : _map(std::move(map)) {}

void KeyboardMouseSource::Handle(const DeviceEvent& e) {
    using Type = DeviceEvent::Type;
    switch (e.What) {
    case Type::KeyDown:
    case Type::MouseButtonDown: {
        if (e.Repeat) return;
        // Keys and mouse buttons share one set of ints, with buttons negated: the left button is
        // stored as -1 and scancode 1 as 1. Key() applies the same rule to bindings.
        const int key = e.What == Type::KeyDown ? e.Code : -e.Code;
        _down.insert(key);
        _pressedSinceSample.insert(key);
        return;
    }
    case Type::KeyUp: _down.erase(e.Code); return;
    case Type::MouseButtonUp: _down.erase(-e.Code); return;
    case Type::MouseMotion: _mouseDelta += e.Delta; return;
    case Type::MouseWheel: _wheel += e.Delta; return;
    case Type::FocusLost: ReleaseAll(); return;
    default: return;
    }
}

void KeyboardMouseSource::ReleaseAll() {
    _down.clear();
    _pressedSinceSample.clear();
}

void KeyboardMouseSource::Sample(long long, RawInputFrame& frame) {
    for (const ButtonMapping& button : _map.Buttons())
        if (HeldThisFrame(button.Inputs)) frame.HeldButtons.insert(button.Control);
    // Values add up, so two mappings with the same control name both contribute.
    for (const AxisMapping& axis : _map.Axes())
        if (const float value = AxisValue(axis); value != 0) frame.Axes[axis.Control] += value;
    _pressedSinceSample.clear();
    _mouseDelta = Vector2(0);
    _wheel = Vector2(0);
}

bool KeyboardMouseSource::HeldThisFrame(const std::vector<InputBinding>& bindings) const {
    for (const InputBinding& b : bindings)
        if (_down.contains(Key(b)) || _pressedSinceSample.contains(Key(b))) return true;
    return false;
}

float KeyboardMouseSource::AxisValue(const AxisMapping& axis) const {
    switch (axis.Mouse) {
    case MouseAxis::X: return _mouseDelta.x * axis.Sensitivity;
    case MouseAxis::Y: return -_mouseDelta.y * axis.Sensitivity; // screen y points down, the axis up
    case MouseAxis::Wheel: return _wheel.y * axis.Sensitivity;
    case MouseAxis::None: break;
    }
    float value = 0;
    // Opposite inputs cancel, and sensitivity scales keys too: at 0.5 a held positive key gives
    // 0.5.
    if (HeldThisFrame(axis.Positive)) value += 1;
    if (HeldThisFrame(axis.Negative)) value -= 1;
    return value * axis.Sensitivity;
}

} // namespace Engine::Input
