#pragma once
// Recording fixture for the container tests: tiny classes that write "What:Name" into a shared log.
#include "engine/core/FramePhase.h"
#include "engine/core/PhaseHooks.h"
#include "engine/di/Container.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace DiTest {

using namespace Engine;

/// The shared log every recording class writes to; registered as an instance in the root scope.
struct Recorder {
    std::vector<std::string> Lines;
    void Add(std::string line) { Lines.push_back(std::move(line)); }
    /// Returns the lines written so far and starts a new section.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

/// A class name as a template argument, so each recording class is its own type.
template <std::size_t N>
struct Name {
    char Text[N];
    constexpr Name(const char (&text)[N]) { std::copy_n(text, N, Text); }
};

/// Records its construction and each phase call it takes part in. A method overrides the phase
/// interface of the same name only when that interface is listed in `Phases`.
template <Name NAME, class... Phases>
class Recording : public Di::Implements<Phases...> {
public:
    explicit Recording(std::shared_ptr<Recorder> recorder) : _recorder(std::move(recorder)) { Record("Ctor"); }

    void Initialize() { Record("Initialize"); }
    void PostInitialize() { Record("PostInitialize"); }
    void Start() { Record("Start"); }
    void StartAsync(CancellationToken) { Record("StartAsync"); }
    void PostStart() { Record("PostStart"); }
    void FixedTick() { Record("FixedTick"); }
    void PostFixedTick() { Record("PostFixedTick"); }
    void Tick() { Record("Tick"); }
    void PostTick() { Record("PostTick"); }
    void LateTick() { Record("LateTick"); }
    void PostLateTick() { Record("PostLateTick"); }
    void Dispose() { Record("Dispose"); }

protected:
    void Record(const char* what) { _recorder->Add(std::string(what) + ":" + NAME.Text); }

private:
    std::shared_ptr<Recorder> _recorder;
};

/// Runs one frame's phases in the frame loop's order, with `physicsSteps` physics steps.
inline void RunFrame(int physicsSteps = 1) {
    PhaseHooks::Run(FramePhase::FrameStart);
    PhaseHooks::Run(FramePhase::DelayedStart);
    for (int step = 0; step < physicsSteps; ++step)
        for (auto p = FramePhase::FixedTick; p <= FramePhase::EndOfPhysicsStep; p = FramePhase(int(p) + 1))
            PhaseHooks::Run(p);
    for (auto p = FramePhase::Tick; p < FramePhase::Count; p = FramePhase(int(p) + 1)) PhaseHooks::Run(p);
}

using Lines = std::vector<std::string>;

/// Clears the frame hooks around each test and owns the shared log.
class DiFixture : public EngineTest {
protected:
    /// A builder of a root scope that already holds the log.
    Di::ContainerBuilder& RootBuilder() {
        _root = std::make_unique<Di::ContainerBuilder>();
        _root->RegisterInstance(Calls);
        return *_root;
    }

    std::shared_ptr<Recorder> Calls = std::make_shared<Recorder>();

private:
    std::unique_ptr<Di::ContainerBuilder> _root;
};

} // namespace DiTest
