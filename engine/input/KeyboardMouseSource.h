#pragma once
// The desktop input source: keys and mouse buttons held, mouse motion and wheel steps, turned into
// the named controls through an InputMap once per frame.
#include "engine/core/Math.h"
#include "engine/input/Controls.h"
#include "engine/input/DeviceEvent.h"
#include "engine/input/InputMap.h"

#include <unordered_set>

namespace Engine::Input {

class KeyboardMouseSource final : public IInputSource {
public:
    explicit KeyboardMouseSource(InputMap map);

    const InputMap& Map() const { return _map; }
    /// Records a key, mouse-button, motion or wheel event; other events and key repeats are ignored.
    void Handle(const DeviceEvent& e);
    /// Releases every held key and button (the window lost focus).
    void ReleaseAll();
    /// Whether the key or button is down now.
    bool IsDown(const InputBinding& binding) const { return _down.contains(Key(binding)); }

    /// Reports the mapped controls: an input that went down and up again since the last sample still
    /// counts as held for this frame; motion and wheel accumulated since then are reported and cleared.
    void Sample(long long frameIndex, RawInputFrame& frame) override;

private:
    static int Key(const InputBinding& binding) {
        return binding.Source == InputBinding::Device::MouseButton ? -binding.Code : binding.Code;
    }
    bool HeldThisFrame(const std::vector<InputBinding>& bindings) const;
    float AxisValue(const AxisMapping& axis) const;

    InputMap _map;
    std::unordered_set<int> _down;
    std::unordered_set<int> _pressedSinceSample;
    Vector2 _mouseDelta{0};
    Vector2 _wheel{0};
};

} // namespace Engine::Input
