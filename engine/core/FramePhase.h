#pragma once
// The steps of one frame, in the order the frame loop runs them.
//
// 1 frame start; 2 delayed start; 3 zero or more physics steps (FixedTick .. EndOfPhysicsStep, repeated);
// 4 per frame (Tick .. Animation); 5 late (LateTick .. EndOfFrame); 6 frame end.
// Who runs inside each phase, and in which order: engine/core/FrameSchedule.h.
#include <cstdint>

namespace Engine {

enum class FramePhase : std::uint8_t {
    FrameStart,       ///< time advanced, input sampled, main-thread queue drained
    DelayedStart,     ///< scope start / async start / post-start, then components' first-frame calls
    FixedTick,        ///< container physics-step ticks (each physics step)
    FixedUpdate,      ///< components' physics-step callbacks
    PostFixedTick,    ///< container post-physics-step ticks
    PhysicsStep,      ///< the simulation step with its contact and trigger callbacks
    EndOfPhysicsStep, ///< waits bound to the end of the physics step
    Tick,             ///< container per-frame ticks
    Update,           ///< components' per-frame callbacks; delays and next-frame waits resume here
    PostTick,         ///< container post-per-frame ticks
    Animation,        ///< animators, rigs, ragdoll targets
    LateTick,         ///< container late ticks
    LateUpdate,       ///< components' late callbacks
    PostLateTick,     ///< container post-late ticks
    PostLate,         ///< post-late waits
    Render,           ///< render and audio
    EndOfFrame,       ///< end-of-frame waits
    FrameEnd,         ///< deferred destroys, then a requested scene load
    Count
};

/// Whether the phase runs once per physics step rather than once per frame.
constexpr bool IsPhysicsPhase(FramePhase p) { return p >= FramePhase::FixedTick && p <= FramePhase::EndOfPhysicsStep; }

const char* ToString(FramePhase p);

} // namespace Engine
