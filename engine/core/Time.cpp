#include "engine/core/Time.h"

#include "engine/core/FramePhase.h"

namespace Engine {

std::shared_ptr<IClock> Time::_clock = std::make_shared<SteadyClock>();

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Time::RealtimeSinceStartup() { return _clock->Now() - _startReal; }

void Time::Reset(std::shared_ptr<IClock> clock) {
    _clock = clock ? std::move(clock) : std::make_shared<SteadyClock>();
    _deltaTime = _unscaledDeltaTime = 0;
    _fixedDeltaTime = 0.02f;
    _timeScale = 1;
    _time = _unscaledTime = 0;
    _frameCount = 0;
    _inFixedStep = false;
    _startReal = _clock->Now();
}

IClock& Time::Clock() { return *_clock; }

void Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    if (unscaledDelta > MAX_FRAME_STEP) unscaledDelta = MAX_FRAME_STEP;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _time += _deltaTime;
    _unscaledTime += unscaledDelta;
    ++_frameCount;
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
    case FramePhase::Count: break;
    }
    return "?";
}

} // namespace Engine
