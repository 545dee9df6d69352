#pragma once
// The touches of the current frame, as game code polls them: each finger from the frame it went down to
// the frame it came up, with its phase in this frame. Positions are screen pixels with the origin at the
// bottom left (y up). On the desktop the left mouse button is one more touch (id MOUSE_TOUCH_ID).
// Window events arrive before their frame runs; a touch that ended is listed in that frame only.
#include "engine/core/Math.h"
#include "engine/input/DeviceEvent.h"

#include <cstdint>

namespace Engine::Input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t FingerId = 0;
    Vector2 Position{0};
    TouchPhase Phase = TouchPhase::Began;
};

class Touches {
public:
    static constexpr std::int64_t MOUSE_TOUCH_ID = -1;

    /// Touches listed in this frame, in the order they went down.
    static int Count();
    /// The touch at `index` (0 <= index < Count()); throws std::out_of_range otherwise.
    static Touch Get(int index);
    /// Records a finger event (FingerDown, FingerMotion, FingerUp) for the frame about to run.
    static void OnFinger(const DeviceEvent& finger);
    static void Reset();
};

} // namespace Engine::Input
