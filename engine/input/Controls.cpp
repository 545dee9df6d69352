/*
 * Turns raw input into named controls and replays scripted timelines as one kind of source. Once
 * per frame the hook added by Install runs Controls::Sample, which gathers the sources into one
 * RawInputFrame and updates the stored button and axis states; the getters answer from those
 * states, so a value stays the same between samples. All control state sits in the current
 * EngineContext. A ScriptedInputSource queues events by frame and works through them with a
 * cursor: its Sample replays buttons and axes, while TakeTouches hands out finger events from a
 * separate queue.
 */
#include "engine/input/Controls.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine::Input {
namespace {

// raw is the target taken from the last sample; value is how far the smoothing has come towards
// it.
struct AxisState {
    float sensitivity = 3, gravity = 3;
    float raw = 0, value = 0;
};

// down and up are edges that last for one sample; held carries over so that the next sample can
// find them.
struct ButtonState {
    bool held = false, down = false, up = false;
};

struct ControlsState {
    std::unordered_map<std::string, ButtonState> buttons;
    std::unordered_map<std::string, AxisState> axes;
    // Unknown names already logged, so a read repeated every frame gives one log line until Reset.
    std::unordered_set<std::string> warned;
    std::vector<std::shared_ptr<IInputSource>> sources;
    // Id of the installed hook; 0 means none is installed.
    int hook = 0;
};

ControlsState& C() { return EngineContext::Current().Get<ControlsState>(); }

void WarnUnknown(const std::string& name) {
    if (C().warned.insert(name).second) Log::Warning("Input control \"" + name + "\" is not declared");
}

} // namespace

// Declaring a button again keeps its present state.
void Controls::DeclareButton(const std::string& name) { C().buttons.try_emplace(name); }

void Controls::DeclareAxis(const std::string& name, float sensitivity, float gravity) {
    // A repeated declaration changes the two rates but keeps raw and value.
    auto& a = C().axes[name];
    a.sensitivity = sensitivity;
    a.gravity = gravity;
}

bool Controls::IsDeclared(const std::string& name) { return C().buttons.count(name) || C().axes.count(name); }

bool Controls::IsButton(const std::string& name) { return C().buttons.count(name) != 0; }

bool Controls::IsAxis(const std::string& name) { return C().axes.count(name) != 0; }

// An axis wins over a button of the same name. A button reads as 1 while held and 0 otherwise,
// with no smoothing.
float Controls::GetAxis(const std::string& name) {
    auto& s = C();
    if (auto it = s.axes.find(name); it != s.axes.end()) return it->second.value;
    if (auto it = s.buttons.find(name); it != s.buttons.end()) return it->second.held ? 1.0f : 0.0f;
    WarnUnknown(name);
    return 0;
}

float Controls::GetAxisRaw(const std::string& name) {
    auto& s = C();
    if (auto it = s.axes.find(name); it != s.axes.end()) return it->second.raw;
    if (auto it = s.buttons.find(name); it != s.buttons.end()) return it->second.held ? 1.0f : 0.0f;
    WarnUnknown(name);
    return 0;
}

bool Controls::GetButton(const std::string& name) {
    auto& s = C();
    if (auto it = s.buttons.find(name); it != s.buttons.end()) return it->second.held;
    WarnUnknown(name);
    return false;
}

bool Controls::GetButtonDown(const std::string& name) {
    auto& s = C();
    if (auto it = s.buttons.find(name); it != s.buttons.end()) return it->second.down;
    WarnUnknown(name);
    return false;
}

bool Controls::GetButtonUp(const std::string& name) {
    auto& s = C();
    if (auto it = s.buttons.find(name); it != s.buttons.end()) return it->second.up;
    WarnUnknown(name);
    return false;
}

void Controls::AddSource(std::shared_ptr<IInputSource> source) { C().sources.push_back(std::move(source)); }

// Compares pointers, and drops every entry if the same source was added more than once.
void Controls::RemoveSource(const std::shared_ptr<IInputSource>& source) { std::erase(C().sources, source); }

void Controls::Sample() {
    auto& s = C();
    RawInputFrame frame;
    for (auto& src : s.sources) src->Sample(Time::FrameCount(), frame);
    for (auto& [name, b] : s.buttons) {
        // The loop walks declared buttons, so other names a source reports have no effect. Both
        // edges compare with the previous sample's held, which is why held is overwritten last.
        // Held from frame 10 and let go at 11: down is true at 10 only, up at 11 only.
        const bool held = frame.HeldButtons.count(name) > 0;
        b.down = held && !b.held;
        b.up = !held && b.held;
        b.held = held;
    }
    // Smoothed axes move towards the raw value at `sensitivity` units per second and fall back
    // to zero at `gravity`, in unscaled time, so menus work while the game is paused.
    const float dt = Time::UnscaledDeltaTime();
    for (auto& [name, a] : s.axes) {
        auto it = frame.Axes.find(name);
        // An axis that no source reports counts as 0, which sends it back to rest.
        a.raw = it == frame.Axes.end() ? 0.0f : it->second;
        // An axis without smoothing (sensitivity 0) carries per-frame deltas such as mouse motion:
        // it passes the raw value through unbounded. Stick-like axes are kept in [-1, 1].
        if (a.sensitivity <= 0) {
            a.value = a.raw;
            continue;
        }
        a.raw = std::clamp(a.raw, -1.0f, 1.0f);
        // A reversal from 1 to -1 runs at sensitivity, since raw is not 0 there; gravity applies
        // only to the return to rest.
        const float rate = a.raw == 0 ? a.gravity : a.sensitivity;
        // Sensitivity is above 0 by now, so this is the case of an axis without gravity: it snaps
        // to 0 when let go.
        if (rate <= 0) {
            a.value = a.raw;
            continue;
        }
        const float stepMax = rate * dt;
        const float diff = a.raw - a.value;
        // The last step lands exactly on raw instead of overshooting. With rate 3 and dt 0.02 the
        // step is 0.06: from 0 towards 1 the value becomes 0.06, while from 0.97 the gap of 0.03
        // is within the step and gives 1.
        a.value = std::abs(diff) <= stepMax ? a.raw : a.value + (diff > 0 ? stepMax : -stepMax);
    }
}

void Controls::Install() {
    auto& s = C();
    if (s.hook) return;
    s.hook = PhaseHooks::Add(
        Schedule::At(FramePhase::FrameStart, Runner::InputSampling), [] { Sample(); }, "Input sampling");
}

void Controls::Reset() {
    auto& s = C();
    // The hook goes first, because the assignment below wipes the id needed to remove it.
    if (s.hook) PhaseHooks::Remove(s.hook);
    s = ControlsState{};
}

// ---- scripted timeline ------------------------------------------------------------------------

namespace {

/// The finger event of a timeline entry with "touch"; throws naming the entry's field on bad input.
DeviceEvent ReadTouch(const nlohmann::json& e, const std::string& where) {
    static const std::pair<const char*, DeviceEvent::Type> KINDS[] = {{"down", DeviceEvent::Type::FingerDown},
                                                                      {"move", DeviceEvent::Type::FingerMotion},
                                                                      {"up", DeviceEvent::Type::FingerUp}};
    DeviceEvent finger;
    const auto& kind = e["touch"];
    const auto* found = kind.is_string()
                            ? std::find_if(std::begin(KINDS), std::end(KINDS),
                                           [&](const auto& k) { return kind.get<std::string>() == k.first; })
                            : std::end(KINDS);
    if (found == std::end(KINDS)) throw std::runtime_error(where + ": \"touch\" must be \"down\", \"move\" or \"up\"");
    finger.What = found->second;
    if (e.contains("finger")) {
        // An unsigned number too large for long long turns negative in the conversion, so the same
        // test refuses it.
        if (!e["finger"].is_number_integer() || e["finger"].get<long long>() < 0)
            throw std::runtime_error(where + ": \"finger\" must be a whole number from 0");
        finger.FingerId = e["finger"].get<std::int64_t>();
    }
    // A missing "at" becomes null and ends in the same error as a malformed one.
    const auto& at = e.contains("at") ? e["at"] : nlohmann::json();
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number() ||
        !std::isfinite(at[0].get<float>()) || !std::isfinite(at[1].get<float>()))
        throw std::runtime_error(where + ": \"at\" must be a screen point [x, y] of finite numbers");
    finger.Position = {at[0].get<float>(), at[1].get<float>()};
    return finger;
}

} // namespace

// Entries may come in any frame order, since the source sorts them on first use. The first bad
// entry throws, and no part of the timeline is returned.
std::shared_ptr<ScriptedInputSource> ScriptedInputSource::FromJson(const std::string& text, const std::string& origin,
                                                                   bool declaredOnly) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(origin + ": " + e.what());
    }
    if (!doc.is_array()) throw std::runtime_error(origin + ": expected a list of input events");
    auto source = std::make_shared<ScriptedInputSource>();
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        const std::string where = origin + ": event " + std::to_string(i);
        // The parser stores non-negative whole numbers as unsigned, so the upper limit is tested
        // before the conversion to long long could wrap a huge one. Negative numbers take the
        // signed branch and fail the final test, as 0 does; 10.5 is no integer and fails earlier.
        const bool frameOk =
            e.is_object() && e.contains("frame") &&
            (e["frame"].is_number_unsigned() ? e["frame"].get<std::uint64_t>() <= std::uint64_t(MAX_FRAME)
                                             : e["frame"].is_number_integer()) &&
            e["frame"].get<long long>() >= 1;
        if (!frameOk)
            throw std::runtime_error(where + ": \"frame\" must be a whole number from 1 to " +
                                     std::to_string(MAX_FRAME));
        const long long frame = e["frame"].get<long long>();
        // Checks the value under a key and returns the control it names. With declaredOnly it asks
        // Controls at once, so declarations must come before the parse.
        auto name = [&](const char* key, bool axis) {
            if (!e[key].is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a control name");
            std::string control = e[key].get<std::string>();
            if (declaredOnly && !(axis ? Controls::IsAxis(control) : Controls::IsButton(control)))
                throw std::runtime_error(where + ": \"" + key + "\" names \"" + control + "\", which is no declared " +
                                         (axis ? "axis" : "button"));
            return control;
        };
        // The first key found in this order decides: an entry with both "press" and "release" is
        // read as a press.
        if (e.contains("press")) source->Press(frame, name("press", false));
        else if (e.contains("release")) source->Release(frame, name("release", false));
        else if (e.contains("tap")) source->Tap(frame, name("tap", false));
        else if (e.contains("axis")) {
            if (!e.contains("value") || !e["value"].is_number())
                throw std::runtime_error(where + ": \"value\" must be a number");
            const float value = e["value"].get<float>();
            // Tested after narrowing to float, so a number that fits a double but not a float is
            // refused too.
            if (!std::isfinite(value))
                throw std::runtime_error(where + ": \"value\" " + e["value"].dump() + " is not a finite number");
            source->SetAxis(frame, name("axis", true), value);
        } else if (e.contains("touch")) {
            source->Touch(frame, ReadTouch(e, where));
        } else {
            throw std::runtime_error(where + ": needs one of \"press\", \"release\", \"tap\", \"axis\" or \"touch\"");
        }
    }
    return source;
}

std::shared_ptr<ScriptedInputSource> ScriptedInputSource::FromFile(const std::string& path, bool declaredOnly) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return FromJson(ss.str(), path, declaredOnly);
}

void ScriptedInputSource::Press(long long frame, const std::string& button) {
    _events.push_back({frame, Event::Press, button, 0});
    _sorted = false;
}
void ScriptedInputSource::Release(long long frame, const std::string& button) {
    _events.push_back({frame, Event::Release, button, 0});
    _sorted = false;
}
void ScriptedInputSource::Tap(long long frame, const std::string& button) {
    // A tap at frame 30 is held in the sample of frame 30 and gone in that of 31.
    Press(frame, button);
    Release(frame + 1, button);
}
void ScriptedInputSource::SetAxis(long long frame, const std::string& axis, float value) {
    _events.push_back({frame, Event::Axis, axis, value});
    _sorted = false;
}

void ScriptedInputSource::Touch(long long frame, const DeviceEvent& finger) {
    _touches.push_back({frame, finger});
    _touchesSorted = false;
}

std::vector<DeviceEvent> ScriptedInputSource::TakeTouches(long long frameIndex) {
    if (!_touchesSorted) {
        // Only the part not yet handed out is sorted, so _nextTouch stays valid. The sort is
        // stable, so a down and an up added for the same frame keep their order.
        std::stable_sort(_touches.begin() + static_cast<long>(_nextTouch), _touches.end(),
                         [](const TouchEvent& a, const TouchEvent& b) { return a.Frame < b.Frame; });
        _touchesSorted = true;
    }
    std::vector<DeviceEvent> due;
    while (_nextTouch < _touches.size() && _touches[_nextTouch].Frame <= frameIndex)
        due.push_back(_touches[_nextTouch++].Finger);
    return due;
}

void ScriptedInputSource::Sample(long long frameIndex, RawInputFrame& frame) {
    if (!_sorted) {
        // As with touches, the replayed part stays in place and equal frames keep the order in
        // which they were added. That order matters: for one button, release then press leaves it
        // held, press then release does not.
        std::stable_sort(_events.begin() + static_cast<long>(_next), _events.end(),
                         [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
        _sorted = true;
    }
    // The comparison with <= catches up on skipped frames and on events added late. If a press and
    // its release both fall due in one call, the button is never reported as held.
    while (_next < _events.size() && _events[_next].Frame <= frameIndex) {
        const auto& e = _events[_next++];
        switch (e.What) {
        case Event::Press: _held.insert(e.Name); break;
        case Event::Release: _held.erase(e.Name); break;
        // The value lasts until another event for this axis replaces it, so one entry can hold a
        // stick over many frames.
        case Event::Axis: _axes[e.Name] = e.Value; break;
        }
    }
    for (auto& b : _held) frame.HeldButtons.insert(b);
    // Zeros are not written, so an axis at rest here does not overwrite what an earlier source put
    // into the frame.
    for (auto& [n, v] : _axes)
        if (v != 0) frame.Axes[n] = v;
}

} // namespace Engine::Input
