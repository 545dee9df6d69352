#pragma once
// Debug lines: code records them with a lifetime, the renderer draws the live ones each frame.
#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace Engine::Render {

/// One recorded debug line.
struct DebugLine {
    Vector3 From{0};
    Vector3 To{0};
    Color LineColor;
    /// Unscaled time at which the line stops being drawn; a line of no duration is drawn once.
    double ExpiresAt = 0;
};

/// The process-wide collector of debug lines. Thread-safe.
class DebugDraw {
public:
    /// Records a line shown for `duration` unscaled seconds (at least one frame).
    static void Line(const Vector3& from, const Vector3& to, const Color& color = {}, float duration = 0);
    /// The lines to draw this frame, in recording order.
    static std::vector<DebugLine> Lines();
    static std::size_t Count();
    /// Called by the renderer after drawing a frame: drops the lines whose time has run out by now.
    static void RemoveExpired();
    static void Clear();
};

} // namespace Engine::Render
