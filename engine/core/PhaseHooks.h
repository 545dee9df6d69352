#pragma once
// Callbacks that facilities (container scopes, the async scheduler, tweens) plug into the frame loop.
// A facility takes its phase and order from the frame schedule (engine/core/FrameSchedule.h).
#include "engine/core/FrameSchedule.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// Per-phase callback lists. Within a phase, callbacks run by ascending `order`, then by
/// the order they were added. Each call runs inside an exception boundary that logs and continues.
/// Adding or removing during a run takes effect from the next run of that phase.
class PhaseHooks {
public:
    /// Adds a callback; returns an id for Remove.
    static int Add(FramePhase phase, int order, std::function<void()> callback, std::string label = {});
    /// Adds a callback at its place in the frame schedule.
    static int Add(HookSlot slot, std::function<void()> callback, std::string label = {}) {
        return Add(slot.Phase, slot.Order, std::move(callback), std::move(label));
    }
    static void Remove(int id);
    /// Whether the callback with that id is still installed (Clear removes every one).
    static bool Contains(int id);
    /// Adds the callback unless `id` names one still installed; `id` then names the new one. For
    /// facilities that install their hook on first use and must put it back after a Clear.
    static void EnsureAdded(int& id, FramePhase phase, int order, std::function<void()> callback,
                            std::string label = {});
    static void EnsureAdded(int& id, HookSlot slot, std::function<void()> callback, std::string label = {}) {
        EnsureAdded(id, slot.Phase, slot.Order, std::move(callback), std::move(label));
    }
    /// Runs every callback of the phase.
    static void Run(FramePhase phase);
    /// Runs the callbacks with a negative order: the frame loop calls this before the engine's
    /// own work of the phase (component callbacks, the simulation step).
    static void RunBefore(FramePhase phase);
    /// Runs the callbacks with order 0 or more, after the engine's own work of the phase.
    static void RunAfter(FramePhase phase);
    /// Removes every callback (tests).
    static void Clear();
    static std::size_t Count(FramePhase phase);
    /// Hooks installed in the current context, over every phase.
    static std::size_t Count();
    /// Hooks installed over every context in the process (0 once every context is dropped).
    static std::size_t ProcessCount();
};

} // namespace Engine
