#pragma once
// Feeds the on-screen touch controls into the named controls (Engine::Input::Controls), so the game
// reads a touch joystick, look pad or button by name exactly as it reads keys and scripted input.
// Every enabled touch control registers itself; once per frame the input source asks each for its
// state. Axis values of several sources add up; held buttons join.
#include "engine/input/Controls.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Component;
}

namespace Engine::UI::Touch {

/// A touch widget that contributes named input.
class ITouchControl {
public:
    virtual ~ITouchControl() = default;
    /// Adds this control's state for the frame being sampled.
    virtual void WriteInput(Input::RawInputFrame& frame) = 0;
};

class TouchInputSource final : public Input::IInputSource {
public:
    static const std::shared_ptr<TouchInputSource>& Instance();
    /// Adds the source to the named controls; repeating replaces the earlier addition.
    static void Install();
    static void Uninstall();
    /// Called by touch controls (components implementing ITouchControl) when enabled and disabled.
    static void Register(Component& control);
    static void Unregister(Component& control);
    /// Number of live registered controls.
    static std::size_t ControlCount();

    /// Adds `value` to the named axis of `frame`.
    static void AddAxis(Input::RawInputFrame& frame, const std::string& name, float value);

    void Sample(long long frameIndex, Input::RawInputFrame& frame) override;

private:
    std::vector<Handle<Component>> _controls;
};

} // namespace Engine::UI::Touch
