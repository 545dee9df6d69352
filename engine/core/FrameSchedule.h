#pragma once
// Who runs in each frame phase, in which order, and why: the one place the order inside a phase is decided.
//
// FRAME_SCHEDULE lists, phase by phase in frame order, every facility hook and the engine's own work
// (component callbacks, the end-of-frame destroys). A facility takes its PhaseHooks order from here
// (Schedule::At for a hook in one phase, Schedule::Order for one it adds in several), so the order is read
// and changed in this table only. The orders it hands out:
//   - entries before the phase's engine work get -SPACING, -2*SPACING, ... counting back from it, so
//     the frame loop runs them in PhaseHooks::RunBefore;
//   - entries after it (or every entry of a phase without engine work) get 0, SPACING, 2*SPACING, ...;
//   - WaitsPhaseStart gets INT_MIN: it opens every phase, before any hook, listed here or not.
// A facility may add less than SPACING to its order to rank its own instances (container scopes add their
// depth, so the project scope runs before the scene scope). Hooks not listed here (tests, benchmarks) pick
// any order; between two equal orders the one added first runs first.
#include "engine/core/FramePhase.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

namespace Engine {

/// Everyone with a place in the frame schedule.
enum class Runner : std::uint8_t {
    WaitsPhaseStart, ///< async scheduler: marks a phase run, so waits made during it wait for the next run
    InputSampling,   ///< input: SDL events and the scripted source into the control state
    Waits,      ///< async scheduler: waits and timers bound to the phase (at FrameStart the main-thread queue first)
    ScopeStart, ///< container scopes: IStartable
    ScopeAsyncStart,       ///< container scopes: IAsyncStartable
    ScopePostStart,        ///< container scopes: IPostStartable
    ScopeTicks,            ///< container scopes: the tickables of the phase
    ComponentStarts,       ///< engine work: first-frame calls of new components
    ComponentFixedUpdates, ///< engine work: components' physics-step callbacks
    ComponentUpdates,      ///< engine work: components' per-frame callbacks
    ComponentLateUpdates,  ///< engine work: components' late callbacks
    PhysicsSimulation, ///< physics world: transform sync, the Bullet step, write-back, contact and trigger callbacks
    NavCrowd,          ///< navigation: the crowd step, then agents write their objects' poses
    Tweens,            ///< tweens: one step of every live tween
    Particles,         ///< particle systems: one simulation step
    Animators,         ///< animators and their state behaviours
    LegacyAnimation,   ///< legacy clip players
    Rigs,              ///< rig builders: constraints on the animated pose
    UiLayout,          ///< UI: canvas layout
    Render,            ///< renderer: draws the frame
    Audio,             ///< audio: listener, voices and finished one-shots
    DestroysAndLoad,   ///< engine work: deferred and delayed destroys, then a requested scene load
};

/// One place in the schedule.
struct ScheduleEntry {
    FramePhase Phase;
    Runner Who;
    const char* Why;
};

// clang-format off
inline constexpr ScheduleEntry FRAME_SCHEDULE[] = {
    {FramePhase::FrameStart, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::FrameStart, Runner::InputSampling, "the frame's controls are fixed before anyone reads them"},
    {FramePhase::FrameStart, Runner::Waits, "results posted from worker threads land before the frame's work"},

    {FramePhase::DelayedStart, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::DelayedStart, Runner::ScopeStart, "scopes start before the components they inject into"},
    {FramePhase::DelayedStart, Runner::ScopeAsyncStart, "async starts see every scope's synchronous start done"},
    {FramePhase::DelayedStart, Runner::ScopePostStart, "post-starts see every start done"},
    {FramePhase::DelayedStart, Runner::ComponentStarts, "first-frame calls after the scopes, so factories inject first"},
    {FramePhase::DelayedStart, Runner::Waits, "waits see every Start of the frame done"},

    {FramePhase::FixedTick, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::FixedTick, Runner::ScopeTicks, "services tick before the components' physics callbacks"},
    {FramePhase::FixedTick, Runner::Waits, "waits bound to the phase"},

    {FramePhase::FixedUpdate, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::FixedUpdate, Runner::ComponentFixedUpdates, "forces and drives of the step (ragdoll pins and muscles)"},
    {FramePhase::FixedUpdate, Runner::Waits, "waits bound to the phase"},

    {FramePhase::PostFixedTick, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::PostFixedTick, Runner::ScopeTicks, "services see the components' forces before the step"},
    {FramePhase::PostFixedTick, Runner::Waits, "waits bound to the phase"},

    {FramePhase::PhysicsStep, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::PhysicsStep, Runner::PhysicsSimulation, "steps with every force of the step applied"},
    {FramePhase::PhysicsStep, Runner::Waits, "waits see the contacts of the step"},

    {FramePhase::EndOfPhysicsStep, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::EndOfPhysicsStep, Runner::Waits, "\"end of physics step\" waits"},

    {FramePhase::Tick, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::Tick, Runner::ScopeTicks, "services tick before the components' per-frame callbacks"},
    {FramePhase::Tick, Runner::Waits, "waits bound to the phase"},

    {FramePhase::Update, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::Update, Runner::ComponentUpdates, "per-frame callbacks, behaviour trees tick here"},
    {FramePhase::Update, Runner::NavCrowd, "agents walk toward the destinations and speeds the trees just set"},
    {FramePhase::Update, Runner::Tweens, "tweens started by this frame's callbacks take their first step now"},
    {FramePhase::Update, Runner::Waits, "delays and next-frame waits resume after the callbacks"},
    {FramePhase::Update, Runner::Particles, "emitters played by callbacks or waits of the frame step in it"},

    {FramePhase::PostTick, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::PostTick, Runner::ScopeTicks, "services see the frame's callbacks done"},
    {FramePhase::PostTick, Runner::Waits, "waits bound to the phase"},

    {FramePhase::Animation, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::Animation, Runner::Animators, "poses from the parameters the frame's callbacks set"},
    {FramePhase::Animation, Runner::LegacyAnimation, "item clips after the body's animator"},
    {FramePhase::Animation, Runner::Rigs, "constraints work on the animated pose"},
    {FramePhase::Animation, Runner::Waits, "waits see the final pose"},

    {FramePhase::LateTick, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::LateTick, Runner::ScopeTicks, "services before the components' late callbacks"},
    {FramePhase::LateTick, Runner::Waits, "waits bound to the phase"},

    {FramePhase::LateUpdate, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::LateUpdate, Runner::ComponentLateUpdates, "cameras and followers see the posed bodies"},
    {FramePhase::LateUpdate, Runner::Waits, "waits bound to the phase"},

    {FramePhase::PostLateTick, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::PostLateTick, Runner::ScopeTicks, "services see the cameras placed"},
    {FramePhase::PostLateTick, Runner::Waits, "waits bound to the phase"},

    {FramePhase::PostLate, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::PostLate, Runner::UiLayout, "the layout takes every widget change of the frame"},
    {FramePhase::PostLate, Runner::Waits, "post-late waits see the laid-out UI"},

    {FramePhase::Render, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::Render, Runner::Render, "draws the final poses and layout"},
    {FramePhase::Render, Runner::Audio, "the listener follows the camera the picture was drawn from"},
    {FramePhase::Render, Runner::Waits, "waits bound to the phase"},

    {FramePhase::EndOfFrame, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::EndOfFrame, Runner::Waits, "end-of-frame waits see the frame drawn"},

    {FramePhase::FrameEnd, Runner::WaitsPhaseStart, "opens the phase"},
    {FramePhase::FrameEnd, Runner::DestroysAndLoad, "nothing is freed while the frame still runs callbacks"},
    {FramePhase::FrameEnd, Runner::Waits, "waits see the destroys done"},
};
// clang-format on

/// A hook's place: the phase and the PhaseHooks order.
struct HookSlot {
    FramePhase Phase;
    int Order;
};

namespace Schedule {

/// Distance between the orders of neighbouring entries; a facility may add less than this to rank its own.
inline constexpr int SPACING = 100;

/// Whether the entry is work the frame loop does itself rather than a hook.
constexpr bool IsEngineWork(Runner who) {
    return who == Runner::ComponentStarts || who == Runner::ComponentFixedUpdates || who == Runner::ComponentUpdates ||
           who == Runner::ComponentLateUpdates || who == Runner::DestroysAndLoad;
}

/// Whether the frame loop does work of its own in `phase`.
constexpr bool HasEngineWork(FramePhase phase) {
    for (const auto& e : FRAME_SCHEDULE)
        if (e.Phase == phase && IsEngineWork(e.Who)) return true;
    return false;
}

/// Whether `who` has a place in `phase`.
constexpr bool Contains(FramePhase phase, Runner who) {
    for (const auto& e : FRAME_SCHEDULE)
        if (e.Phase == phase && e.Who == who) return true;
    return false;
}

/// The PhaseHooks order of `who` in `phase` (rules at the top of this file). Throws when it has no place there.
constexpr int Order(FramePhase phase, Runner who) {
    if (who == Runner::WaitsPhaseStart && Contains(phase, who)) return INT_MIN;
    int index = -1, engine = -1, position = 0;
    for (const auto& e : FRAME_SCHEDULE) {
        if (e.Phase != phase) continue;
        if (e.Who == who) index = position;
        if (IsEngineWork(e.Who)) engine = position;
        if (e.Who != Runner::WaitsPhaseStart) ++position;
    }
    if (index < 0 || IsEngineWork(who))
        throw std::logic_error("the frame schedule has no hook of that runner in that phase");
    if (engine < 0) return index * SPACING;
    return index < engine ? (index - engine) * SPACING : (index - engine - 1) * SPACING;
}

/// The slot of a hook that runs in one phase, checked against the table when compiled.
consteval HookSlot At(FramePhase phase, Runner who) { return {phase, Order(phase, who)}; }

namespace Detail {
constexpr bool PhasesInFrameOrder() {
    for (std::size_t i = 1; i < std::size(FRAME_SCHEDULE); ++i)
        if (FRAME_SCHEDULE[i].Phase < FRAME_SCHEDULE[i - 1].Phase) return false;
    return true;
}
constexpr bool EachRunnerOncePerPhase() {
    for (std::size_t i = 0; i < std::size(FRAME_SCHEDULE); ++i)
        for (std::size_t j = i + 1; j < std::size(FRAME_SCHEDULE); ++j)
            if (FRAME_SCHEDULE[i].Phase == FRAME_SCHEDULE[j].Phase && FRAME_SCHEDULE[i].Who == FRAME_SCHEDULE[j].Who)
                return false;
    return true;
}
constexpr bool EveryPhaseOpensWithWaitsAndAtMostOneEngineWork() {
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        const auto phase = static_cast<FramePhase>(p);
        int engine = 0;
        bool first = true;
        for (const auto& e : FRAME_SCHEDULE) {
            if (e.Phase != phase) continue;
            if (first && e.Who != Runner::WaitsPhaseStart) return false;
            first = false;
            if (IsEngineWork(e.Who)) ++engine;
        }
        if (first || engine > 1 || !Contains(phase, Runner::Waits)) return false;
    }
    return true;
}
} // namespace Detail

static_assert(Detail::PhasesInFrameOrder(), "FRAME_SCHEDULE lists the phases in frame order");
static_assert(Detail::EachRunnerOncePerPhase(), "a runner appears once per phase in FRAME_SCHEDULE");
static_assert(Detail::EveryPhaseOpensWithWaitsAndAtMostOneEngineWork(),
              "every phase opens with WaitsPhaseStart, has Waits and at most one piece of engine work");

} // namespace Schedule
} // namespace Engine
