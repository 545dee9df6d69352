#pragma once
// A hand-driven frame loop for async and timer tests: each RunFrame call is one frame of every phase in
// order, with a chosen number of physics steps, on a manual clock.
#include "engine/async/MainThread.h"
#include "engine/async/Scheduler.h"
#include "engine/core/FramePhase.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestFrames {

/// The phase the driver is running now (FramePhase::Count between frames).
inline Engine::FramePhase& CurrentPhase() {
    static Engine::FramePhase phase = Engine::FramePhase::Count;
    return phase;
}

/// Runs one frame of `unscaledDelta` seconds with `physicsSteps` physics steps.
inline void RunFrame(float unscaledDelta, int physicsSteps = 1) {
    using Engine::FramePhase;
    Engine::Time::BeginFrame(unscaledDelta);
    auto run = [](FramePhase phase) {
        CurrentPhase() = phase;
        Engine::PhaseHooks::Run(phase);
    };
    run(FramePhase::FrameStart);
    run(FramePhase::DelayedStart);
    for (int step = 0; step < physicsSteps; ++step) {
        Engine::Time::SetInFixedStep(true);
        for (auto p = static_cast<int>(FramePhase::FixedTick); p <= static_cast<int>(FramePhase::EndOfPhysicsStep); ++p)
            run(static_cast<FramePhase>(p));
        Engine::Time::SetInFixedStep(false);
    }
    for (auto p = static_cast<int>(FramePhase::Tick); p < static_cast<int>(FramePhase::Count); ++p)
        run(static_cast<FramePhase>(p));
    CurrentPhase() = FramePhase::Count;
}

/// Runs `count` frames of the same length.
inline void RunFrames(int count, float unscaledDelta, int physicsSteps = 1) {
    for (int i = 0; i < count; ++i) RunFrame(unscaledDelta, physicsSteps);
}

/// Fresh manual time and an installed scheduler for each test; everything pending is canceled afterwards.
class FrameLoopTest : public EngineTest {
protected:
    void SetUp() override { Engine::Async::Scheduler::Install(); }
};

} // namespace TestFrames
