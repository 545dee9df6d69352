/*
 * Keeps the frame time of the current engine context and gives frame phases their printable names.
 * BeginFrame advances the scaled and unscaled totals once per frame, while real time comes
 * straight from the context's clock. Reset wipes the whole state and picks the clock that later
 * reads use.
 */
#include "engine/core/Time.h"

#include "engine/core/FramePhase.h"

namespace Engine {

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Time::RealtimeSinceStartup() { return Clock().Now() - S().startReal; }

void Time::Reset(std::shared_ptr<IClock> clock) {
    auto& s = S();
    // The wipe also puts the time scale back to 1 and the fixed step to 0.02, and it drops the old
    // clock, so the new one must be stored after it.
    s = TimeState{};
    s.clock = clock ? std::move(clock) : std::make_shared<SteadyClock>();
    s.startReal = s.clock->Now();
}

IClock& Time::Clock() {
    auto& s = S();
    // A fresh context runs on the steady clock from its first read.
    if (!s.clock) Reset(nullptr);
    return *s.clock;
}

void Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    // A 3 s stall counts as 0.1 s, so UnscaledTime can fall behind RealtimeSinceStartup.
    if (unscaledDelta > MAX_FRAME_STEP) unscaledDelta = MAX_FRAME_STEP;
    auto& s = S();
    s.unscaledDeltaTime = unscaledDelta;
    // With a step of 0.05 and a scale of 0.5, game time moves by 0.025 and unscaled time by 0.05.
    // A scale of 0 freezes game time while frames still count.
    s.deltaTime = unscaledDelta * s.timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += unscaledDelta;
    ++s.frameCount;
}

const char* ToString(FramePhase p) {
    switch (p) {
    case FramePhase::FrameStart: return "FrameStart";
    case FramePhase::DelayedStart: return "DelayedStart";
    case FramePhase::FixedTick: return "FixedTick";
    case FramePhase::FixedUpdate: return "FixedUpdate";
    case FramePhase::PostFixedTick: return "PostFixedTick";
    case FramePhase::PhysicsStep: return "PhysicsStep";
    case FramePhase::EndOfPhysicsStep: return "EndOfPhysicsStep";
    case FramePhase::Tick: return "Tick";
    case FramePhase::Update: return "Update";
    case FramePhase::PostTick: return "PostTick";
    case FramePhase::Animation: return "Animation";
    case FramePhase::LateTick: return "LateTick";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::PostLateTick: return "PostLateTick";
    case FramePhase::PostLate: return "PostLate";
    case FramePhase::Render: return "Render";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    case FramePhase::FrameEnd: return "FrameEnd";
    // With no default label, a compiler can warn when a phase is added without a name.
    case FramePhase::Count: break;
    }
    return "?";
}

} // namespace Engine
