/*
 * Turns the window system's events into device events and decides whether the game, the UI or both
 * receive them. PumpEvents polls the queue, translates what it knows and passes each result to
 * Dispatch, which feeds the keyboard-and-mouse source, the touch list and the UI target. A left
 * press or a finger reaches the touch list first and then the UI; a left press the UI takes is
 * kept from the mouse source. The routing steps share one state object held by the current engine
 * context.
 */
#include "engine/input/SdlInput.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Touches.h"

#include <SDL.h>

#include <algorithm>

namespace Engine::Input {

// ---- finger pointers --------------------------------------------------------------------------

int FingerPointers::Down(std::int64_t fingerId) {
    if (const int existing = Find(fingerId); existing >= 0) return existing;
    // The first empty slot is reused before the list grows. With fingers on 0, 1 and 2, lifting
    // the one on 1 lets the next finger take 1, while the finger on 2 keeps its index.
    auto free = std::find(_fingers.begin(), _fingers.end(), std::nullopt);
    if (free == _fingers.end()) free = _fingers.insert(_fingers.end(), std::nullopt);
    *free = fingerId;
    return static_cast<int>(free - _fingers.begin());
}

int FingerPointers::Find(std::int64_t fingerId) const {
    auto it = std::find(_fingers.begin(), _fingers.end(), std::optional<std::int64_t>(fingerId));
    return it == _fingers.end() ? -1 : static_cast<int>(it - _fingers.begin());
}

std::vector<int> FingerPointers::Pointers() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i]) out.push_back(static_cast<int>(i));
    return out;
}

int FingerPointers::Up(std::int64_t fingerId) {
    const int pointer = Find(fingerId);
    // The slot is emptied, not erased, because erasing would shift the pointers of the fingers
    // behind it.
    if (pointer >= 0) _fingers[static_cast<std::size_t>(pointer)].reset();
    return pointer;
}

// ---- routing ------------------------------------------------------------------------------------

namespace {

constexpr int MOUSE_POINTER = -1;
constexpr int LEFT_BUTTON = 1;

// One instance per engine context. The source is shared with Controls, while the UI target is a
// plain pointer that is not owned here.
struct InputState {
    std::shared_ptr<KeyboardMouseSource> source;
    FingerPointers fingers;
    /// The left button went down on a UI element: the press and mouse motion belong to the UI until release.
    bool mouseCapturedByUi = false;
    IUiInputTarget* ui = nullptr;
};

InputState& S() { return EngineContext::Current().Get<InputState>(); }

/// The UI's editing key for a keyboard scancode, if it has one.
bool ToUiKey(int scancode, UiKey& key) {
    switch (scancode) {
    case SDL_SCANCODE_BACKSPACE: key = UiKey::Backspace; return true;
    case SDL_SCANCODE_DELETE: key = UiKey::Delete; return true;
    case SDL_SCANCODE_LEFT: key = UiKey::Left; return true;
    case SDL_SCANCODE_RIGHT: key = UiKey::Right; return true;
    case SDL_SCANCODE_HOME: key = UiKey::Home; return true;
    case SDL_SCANCODE_END: key = UiKey::End; return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: key = UiKey::Return; return true;
    case SDL_SCANCODE_ESCAPE: key = UiKey::Escape; return true;
    default: return false;
    }
}

// The one place that hands pointer, key and text events to the UI. Returns whether a UI element
// took a pointer press (so it is not also a game input).
bool RouteToUi(const DeviceEvent& e, int pointerId) {
    IUiInputTarget* ui = S().ui;
    if (!ui) return false;
    using Type = DeviceEvent::Type;
    switch (e.What) {
    case Type::MouseButtonDown:
    // The press must be delivered before asking, since the UI decides during PointerDown whether
    // an element takes it.
    case Type::FingerDown: ui->PointerDown(pointerId, e.Position); return ui->IsPointerTaken(pointerId);
    case Type::MouseMotion:
    case Type::FingerMotion: ui->PointerMove(pointerId, e.Position); return false;
    case Type::MouseButtonUp:
    case Type::FingerUp: ui->PointerUp(pointerId, e.Position); return false;
    case Type::FocusLost: ui->PointerCancel(pointerId); return false;
    case Type::TextInput: ui->TextInput(e.Text); return false;
    case Type::KeyDown: {
        UiKey key;
        // The key is set only when ToUiKey returns true, so it must not be read otherwise. Keys
        // without an editing meaning are dropped here; typed characters come as TextInput.
        if (ToUiKey(e.Code, key)) ui->KeyDown(key);
        return false;
    }
    case Type::WindowResized: ui->SetScreenSize(e.Position); return false;
    default: return false;
    }
}

bool UiWantsText() { return S().ui && S().ui->WantsTextInput(); }

InputMap LoadMap() {
    const std::string path = Content::ContentLoader::Root() + "/" + InputMap::CONTENT_PATH;
    try {
        InputMap map = InputMap::FromFile(path);
        // An undeclared control only causes a warning; its mapping stays in the returned map.
        for (const std::string& control : map.Controls())
            if (!Controls::IsDeclared(control))
                Log::Warning(path + ": control \"" + control + "\" is mapped but not declared");
        return map;
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + "; keys and mouse stay unmapped");
        // The empty map still lets Install create a source, so PumpEvents does not try to load the
        // file again on each call.
        return {};
    }
}

void HandleMouseButton(const DeviceEvent& e) {
    auto& s = S();
    const bool down = e.What == DeviceEvent::Type::MouseButtonDown;
    if (e.Code == LEFT_BUTTON) {
        // The left button doubles as a touch. The copy changes only the type and finger id, so the
        // UI and the mouse source below still see the original mouse event.
        DeviceEvent touch = e;
        touch.What = down ? DeviceEvent::Type::FingerDown : DeviceEvent::Type::FingerUp;
        touch.FingerId = Touches::MOUSE_TOUCH_ID;
        Touches::OnFinger(touch);
        const bool taken = RouteToUi(e, MOUSE_POINTER);
        // Returning here keeps a taken press out of the held buttons. Its release still goes on to
        // the source, where erasing a button that was never recorded does nothing.
        if (down && taken) {
            s.mouseCapturedByUi = true;
            return;
        }
        if (!down) s.mouseCapturedByUi = false;
    }
    // Buttons other than the left come straight here, without passing through the touch list or
    // the UI.
    if (s.source) s.source->Handle(e);
}

void HandleFinger(const DeviceEvent& e) {
    Touches::OnFinger(e);
    auto& fingers = S().fingers;
    int pointer = -1;
    switch (e.What) {
    case DeviceEvent::Type::FingerDown: pointer = fingers.Down(e.FingerId); break;
    case DeviceEvent::Type::FingerMotion: pointer = fingers.Find(e.FingerId); break;
    // Up returns the index while freeing it, so the UI hears the release under the pointer it knew
    // from the press.
    default: pointer = fingers.Up(e.FingerId); break;
    }
    // Motion or release of a finger without a pointer gives -1 and must stop here, because -1 is
    // the mouse pointer for the UI. This happens to fingers still touching after FocusLost cleared
    // the list.
    if (pointer >= 0) RouteToUi(e, pointer);
}

// ---- SDL translation ---------------------------------------------------------------------------

bool Translate(const SDL_Event& sdl, DeviceEvent& e) {
    using Type = DeviceEvent::Type;
    switch (sdl.type) {
    case SDL_QUIT: e.What = Type::Quit; return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        e.What = sdl.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        e.Code = static_cast<int>(sdl.key.keysym.scancode);
        e.Repeat = sdl.key.repeat != 0;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (sdl.button.which == SDL_TOUCH_MOUSEID) return false; // fingers arrive as finger events
        e.What = sdl.type == SDL_MOUSEBUTTONDOWN ? Type::MouseButtonDown : Type::MouseButtonUp;
        e.Code = sdl.button.button;
        e.Position = {static_cast<float>(sdl.button.x), static_cast<float>(sdl.button.y)};
        return true;
    case SDL_MOUSEMOTION:
        if (sdl.motion.which == SDL_TOUCH_MOUSEID) return false;
        e.What = Type::MouseMotion;
        e.Position = {static_cast<float>(sdl.motion.x), static_cast<float>(sdl.motion.y)};
        e.Delta = {static_cast<float>(sdl.motion.xrel), static_cast<float>(sdl.motion.yrel)};
        return true;
    case SDL_MOUSEWHEEL: {
        if (sdl.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // A flipped wheel reports opposite signs, so they are turned back: a preciseY of -1.5
        // becomes 1.5, and a positive step keeps one meaning on either setting.
        const float flip = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.What = Type::MouseWheel;
        e.Delta = Vector2(sdl.wheel.preciseX, sdl.wheel.preciseY) * flip;
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        e.What = sdl.type == SDL_FINGERDOWN ? Type::FingerDown
                 : sdl.type == SDL_FINGERUP ? Type::FingerUp
                                            : Type::FingerMotion;
        e.FingerId = static_cast<std::int64_t>(sdl.tfinger.fingerId);
        // Finger coordinates are normalised to the window.
        e.Position = {sdl.tfinger.x * static_cast<float>(Screen::Width()),
                      sdl.tfinger.y * static_cast<float>(Screen::Height())};
        return true;
    case SDL_TEXTINPUT:
        e.What = Type::TextInput;
        e.Text = sdl.text.text;
        return true;
    case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || sdl.window.event == SDL_WINDOWEVENT_SHOWN) {
            // Mouse and finger positions are in window points, so the screen takes the window's size.
            SDL_Window* window = SDL_GetWindowFromID(sdl.window.windowID);
            // The window may already be gone when its event is read; there is then no size to
            // report.
            if (!window) return false;
            int width = 0, height = 0;
            SDL_GetWindowSize(window, &width, &height);
            e.What = Type::WindowResized;
            e.Position = {static_cast<float>(width), static_cast<float>(height)};
            return true;
        }
        if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            e.What = Type::FocusLost;
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace

void SdlInput::Install() {
    auto& s = S();
    // A second source would report the same controls twice, so an installed one is kept.
    if (s.source) return;
    s.source = std::make_shared<KeyboardMouseSource>(LoadMap());
    Controls::AddSource(s.source);
}

void SdlInput::Uninstall() {
    auto& s = S();
    // The source must leave Controls before the state is reset, because the reset drops the
    // pointer needed to remove it.
    if (s.source) Controls::RemoveSource(s.source);
    s = InputState{};
    Touches::Reset();
}

bool SdlInput::PumpEvents() {
    // A missing source marks the first pump, so the hints are set before the first event is polled
    // here.
    if (!S().source) {
        // Touches are handled as fingers only, and the mouse stays a mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        Install();
    }
    // The window system composes typed text only while an input field wants it.
    const bool wantsText = UiWantsText();
    // Text input is switched only when the wish and SDL's current state differ, not on every pump.
    if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wantsText) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    bool open = true;
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        DeviceEvent e;
        // Quit does not end the loop. The events queued behind it are still dispatched, and the
        // caller learns of it from the result.
        if (Translate(sdl, e) && !Dispatch(e)) open = false;
    }
    return open;
}

bool SdlInput::Dispatch(const DeviceEvent& e) {
    auto& s = S();
    using Type = DeviceEvent::Type;
    switch (e.What) {
    case Type::Quit: return false;
    case Type::KeyDown:
        // While an input field is being edited, typing is not playing.
        if (UiWantsText()) {
            RouteToUi(e, MOUSE_POINTER);
            return true;
        }
        if (s.source) s.source->Handle(e);
        return true;
    // Releases reach the source even while a field is edited. Otherwise a key held since before
    // editing began would stay down.
    case Type::KeyUp:
        if (s.source) s.source->Handle(e);
        return true;
    case Type::MouseButtonDown:
    case Type::MouseButtonUp: HandleMouseButton(e); return true;
    case Type::MouseMotion:
        RouteToUi(e, MOUSE_POINTER);
        // The UI sees all motion, but during a captured press the game's mouse axes get none, so
        // dragging a UI element does not also move them.
        if (s.source && !s.mouseCapturedByUi) s.source->Handle(e);
        return true;
    case Type::MouseWheel:
        if (s.source) s.source->Handle(e);
        return true;
    case Type::FingerDown:
    case Type::FingerMotion:
    case Type::FingerUp: HandleFinger(e); return true;
    case Type::TextInput: RouteToUi(e, MOUSE_POINTER); return true;
    case Type::FocusLost:
        if (s.source) s.source->ReleaseAll();
        s.mouseCapturedByUi = false;
        RouteToUi(e, MOUSE_POINTER);
        // Each finger's press is cancelled in the UI before the list is cleared, since the indices
        // come from that list. Pointers returns its own vector, so the loop does not depend on it.
        for (int pointer : s.fingers.Pointers()) RouteToUi(e, pointer);
        s.fingers.Clear();
        return true;
    case Type::WindowResized:
        // For this event Position carries the window's width and height, not a point.
        Screen::SetSize(static_cast<int>(e.Position.x), static_cast<int>(e.Position.y));
        RouteToUi(e, MOUSE_POINTER);
        return true;
    }
    return true;
}

void SdlInput::SetUiTarget(IUiInputTarget* target) { S().ui = target; }

KeyboardMouseSource* SdlInput::Source() { return S().source.get(); }

} // namespace Engine::Input
