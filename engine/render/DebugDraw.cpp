/*
 * Keeps the debug lines in one list per engine context, behind a mutex that each public call holds
 * while it touches the list. Lines go in with an expiry time and are copied out for drawing.
 * RemoveExpired has to come after the drawing, or a line of no duration would be dropped unseen.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <mutex>

namespace Engine::Render {

namespace {

struct LineStore {
    std::mutex Mutex;
    std::vector<DebugLine> Lines;
};

LineStore& Store() { return EngineContext::Current().Get<LineStore>(); }

} // namespace

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color, float duration) {
    // A negative duration counts as 0: at time 10, -2 expires at 10 and 1.5 at 11.5.
    DebugLine line{from, to, color, Time::UnscaledTime() + std::max(0.0f, duration)};
    auto& s = Store();
    std::lock_guard lock(s.Mutex);
    s.Lines.push_back(line);
}

std::vector<DebugLine> DebugDraw::Lines() {
    auto& s = Store();
    std::lock_guard lock(s.Mutex);
    return s.Lines;
}

std::size_t DebugDraw::Count() {
    auto& s = Store();
    std::lock_guard lock(s.Mutex);
    return s.Lines.size();
}

void DebugDraw::RemoveExpired() {
    const double now = Time::UnscaledTime();
    auto& s = Store();
    std::lock_guard lock(s.Mutex);
    std::erase_if(s.Lines, [now](const DebugLine& l) { return l.ExpiresAt <= now; });
}

void DebugDraw::Clear() {
    auto& s = Store();
    std::lock_guard lock(s.Mutex);
    s.Lines.clear();
}

} // namespace Engine::Render
