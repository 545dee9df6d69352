#pragma once
// The window system's input: drains SDL's event queue each frame (before the frame runs), feeds
// keys and the mouse to the desktop mapping, and hands the mouse (pointer -1) and each finger
// (pointers 0, 1, ...) to the UI target, whose touch controls capture a finger on the control it went
// down on. Headless runs never call it, so they never touch SDL's video or event system.
#include "engine/input/DeviceEvent.h"
#include "engine/input/IUiInputTarget.h"
#include "engine/input/KeyboardMouseSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::Input {

/// Gives each touching finger the lowest free pointer index from 0, kept from its down to its up.
class FingerPointers {
public:
    /// The pointer of a finger that went down (a finger already down keeps its pointer).
    int Down(std::int64_t fingerId);
    /// The pointer of a finger that is down, or -1 for an unknown finger.
    int Find(std::int64_t fingerId) const;
    /// Frees the finger's pointer; returns it, or -1 for an unknown finger.
    int Up(std::int64_t fingerId);
    /// The pointers of the fingers down now, ascending.
    std::vector<int> Pointers() const;
    void Clear() { _fingers.clear(); }

private:
    std::vector<std::optional<std::int64_t>> _fingers; // index = pointer id; empty = free
};

class SdlInput {
public:
    /// Reads the desktop mapping (content config/InputMap.json) and adds the keyboard-and-mouse source to
    /// the controls. A missing or bad mapping is logged and leaves keys and mouse unmapped. Idempotent.
    static void Install();
    /// Removes the source and forgets fingers, pointer captures and the UI target.
    static void Uninstall();
    /// The UI that receives pointers, text and keys (null: none); it must outlive its use.
    static void SetUiTarget(IUiInputTarget* target);
    /// Drains the window system's events (installing first when needed); false once quitting was asked.
    static bool PumpEvents();
    /// Routes one event as PumpEvents does (the test seam); false for Quit.
    static bool Dispatch(const DeviceEvent& e);
    /// The installed desktop source, or null.
    static KeyboardMouseSource* Source();
};

} // namespace Engine::Input
