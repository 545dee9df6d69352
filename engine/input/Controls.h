#pragma once
// Named controls (axes and buttons) sampled once per frame, before the first per-frame tick.
// Keyboard, mouse, touch and scripted timelines are input sources that write raw states;
// game code reads only named controls.
#include "engine/input/DeviceEvent.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine::Input {

/// What a source reports for one frame: buttons held and raw axis values.
struct RawInputFrame {
    std::unordered_set<std::string> HeldButtons;
    std::unordered_map<std::string, float> Axes;
};

/// Something that produces raw input once per frame (device events, a scripted timeline).
class IInputSource {
public:
    virtual ~IInputSource() = default;
    /// Adds this frame's state into `frame` (several sources may contribute).
    virtual void Sample(long long frameIndex, RawInputFrame& frame) = 0;
};

/// The named controls of the game. Names must be declared (content or code) before they are read;
/// an unknown name answers 0 / false and is logged once.
class Controls {
public:
    /// Declares the controls the game may read.
    static void DeclareButton(const std::string& name);
    /// Smoothed axes move towards their raw value (clamped to [-1, 1]) at `sensitivity` per second and
    /// back to 0 at `gravity`; with sensitivity 0 the axis is a per-frame delta passed through unbounded.
    static void DeclareAxis(const std::string& name, float sensitivity = 3.0f, float gravity = 3.0f);
    static bool IsDeclared(const std::string& name);
    static bool IsButton(const std::string& name);
    static bool IsAxis(const std::string& name);

    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    static void AddSource(std::shared_ptr<IInputSource> source);
    static void RemoveSource(const std::shared_ptr<IInputSource>& source);
    /// Reads every source for this frame (the frame loop calls this at frame start).
    static void Sample();
    /// Installs the sampling hook into the frame loop (idempotent).
    static void Install();
    /// Forgets controls, sources and states (tests).
    static void Reset();
};

/// A timeline of presses, releases and axis values by frame number, read from JSON:
/// [{"frame": 10, "press": "Restart"}, {"frame": 11, "release": "Restart"},
///  {"frame": 20, "axis": "Horizontal", "value": 1}, {"frame": 30, "tap": "Jump"},
///  {"frame": 40, "touch": "down", "finger": 1, "at": [640, 40]}]
/// "tap" holds a button for exactly one frame. "touch" ("down", "move" or "up") is a finger on the
/// screen at a point in pixels (origin top-left, y down; "finger" defaults to 0): it is handed out by
/// TakeTouches as the window system's finger event of that frame, so it reaches the UI and the touch
/// controls as a real finger does. Frame numbers count from 1 (the first frame) up to MAX_FRAME;
/// values and points are finite numbers.
class ScriptedInputSource final : public IInputSource {
public:
    /// Latest frame an event may name (about 500 years at 60 frames a second).
    static constexpr long long MAX_FRAME = 1'000'000'000'000LL;

    /// Parses a timeline; throws std::runtime_error naming the file and the event's index on bad input.
    /// With `declaredOnly`, every press, release and tap must name a declared button and every axis
    /// event a declared axis (a run's script is read after the controls are declared).
    static std::shared_ptr<ScriptedInputSource> FromJson(const std::string& text, const std::string& origin,
                                                         bool declaredOnly = false);
    static std::shared_ptr<ScriptedInputSource> FromFile(const std::string& path, bool declaredOnly = false);

    void Press(long long frame, const std::string& button);
    void Release(long long frame, const std::string& button);
    void Tap(long long frame, const std::string& button);
    void SetAxis(long long frame, const std::string& axis, float value);
    /// A finger event (FingerDown, FingerMotion or FingerUp) due at `frame`.
    void Touch(long long frame, const DeviceEvent& finger);

    void Sample(long long frameIndex, RawInputFrame& frame) override;
    /// The finger events due up to `frameIndex` not handed out yet, in timeline order (the application
    /// dispatches them before that frame runs, as it pumps a window's events).
    std::vector<DeviceEvent> TakeTouches(long long frameIndex);

private:
    struct Event {
        long long Frame;
        enum Kind { Press, Release, Axis } What;
        std::string Name;
        float Value;
    };
    std::vector<Event> _events;
    std::unordered_set<std::string> _held;
    std::unordered_map<std::string, float> _axes;
    std::size_t _next = 0;
    bool _sorted = true;
    struct TouchEvent {
        long long Frame;
        DeviceEvent Finger;
    };
    std::vector<TouchEvent> _touches;
    std::size_t _nextTouch = 0;
    bool _touchesSorted = true;
};

} // namespace Engine::Input
