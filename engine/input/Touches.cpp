/*
 * Keeps the list of touches that game code polls, built from finger events that arrive before
 * their frame. OnFinger stamps each change with the coming frame's number. Count and Get compare
 * that stamp with the current frame to drop finished touches and to derive the phase, so no
 * per-frame update call is needed.
 */
#include "engine/input/Touches.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Engine::Input {

namespace {

struct Entry {
    Touch Value;
    // The frame in which Value.Phase was set.
    std::int64_t Frame = 0;
};

struct TouchState {
    std::vector<Entry> Entries;
};

TouchState& S() { return EngineContext::Current().Get<TouchState>(); }

// Drops the touches that ended before `frame`.
void Prune(std::int64_t frame) {
    auto& entries = S().Entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.Value.Phase == TouchPhase::Ended && e.Frame < frame; }),
                  entries.end());
}

} // namespace

int Touches::Count() {
    Prune(Time::FrameCount());
    return static_cast<int>(S().Entries.size());
}

Touch Touches::Get(int index) {
    Prune(Time::FrameCount());
    const auto& entries = S().Entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) throw std::out_of_range("touch index out of range");
    Touch touch = entries[static_cast<std::size_t>(index)].Value;
    const bool old = entries[static_cast<std::size_t>(index)].Frame < Time::FrameCount();
    // No event marks a resting finger. One that went down for frame 10 reads Began in frame 10
    // and, without further events, Stationary in 11.
    if (old && touch.Phase != TouchPhase::Ended) touch.Phase = TouchPhase::Stationary;
    return touch;
}

void Touches::OnFinger(const DeviceEvent& finger) {
    // The event belongs to the next frame: arriving after frame 9, it is stamped 10.
    const std::int64_t frame = Time::FrameCount() + 1;
    Prune(frame);
    auto& entries = S().Entries;
    // Flips y to point up: at height 1080, a y of 100 becomes 980.
    const Vector2 position{finger.Position.x, static_cast<float>(Screen::Height()) - finger.Position.y};
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.Value.FingerId == finger.FingerId; });
    switch (finger.What) {
    case DeviceEvent::Type::FingerDown:
        // An id still listed reuses its entry, so an id appears once at most.
        if (it == entries.end()) it = entries.insert(entries.end(), Entry{});
        it->Value = {finger.FingerId, position, TouchPhase::Began};
        it->Frame = frame;
        break;
    case DeviceEvent::Type::FingerMotion:
        if (it == entries.end() || it->Value.Phase == TouchPhase::Ended) return;
        it->Value.Position = position;
        // A touch that began in this frame stays Began.
        if (!(it->Value.Phase == TouchPhase::Began && it->Frame == frame)) it->Value.Phase = TouchPhase::Moved;
        it->Frame = frame;
        break;
    case DeviceEvent::Type::FingerUp:
        if (it == entries.end()) return;
        it->Value.Position = position;
        it->Value.Phase = TouchPhase::Ended;
        // The stamp keeps the ended touch listed through that frame; later calls prune it.
        it->Frame = frame;
        break;
    default: break;
    }
}

void Touches::Reset() { S().Entries.clear(); }

} // namespace Engine::Input
