#pragma once
// The frame loop: runs every phase of engine/core/FramePhase.h in order, with the facilities' hooks around
// the engine's own work of each phase, as engine/core/FrameSchedule.h orders them.
#include <cstdint>

namespace Engine {

class FrameLoop {
public:
    /// Most physics steps one frame may take; leftover time beyond them is dropped.
    static constexpr int MAX_PHYSICS_STEPS = 5;

    /// Runs one frame whose unscaled step is `unscaledDelta` seconds.
    static void RunFrame(float unscaledDelta);
    /// Physics time not yet stepped (less than one fixed step after a frame).
    static double PhysicsAccumulator();
    /// Forgets the physics time not yet stepped (scene reset, tests).
    static void ResetAccumulator();
};

} // namespace Engine
