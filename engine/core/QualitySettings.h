#pragma once
// The application's frame-rate target and quality level. A windowed run waits out the rest of each frame's
// share of a second when a target is set; the quality level is the index of the quality preset asked for.
#include "engine/core/EngineContext.h"

namespace Engine {

class QualitySettings {
public:
    /// Frames per second a windowed run is held to; 0 or less runs unheld.
    static int TargetFrameRate() { return S().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
    static int QualityLevel() { return S().qualityLevel; }
    /// Negative levels count as 0.
    static void SetQualityLevel(int level) { S().qualityLevel = level < 0 ? 0 : level; }

private:
    struct State {
        int targetFrameRate = 0;
        int qualityLevel = 0;
    };
    static State& S() { return EngineContext::Current().Get<State>(); }
};

} // namespace Engine
