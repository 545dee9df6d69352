#pragma once
// The fixture every engine and game test builds on. Each test runs in an engine context of its own,
// made before the derived fixture's members and dropped after them, so no test sees another's scene,
// hooks, physics world, settings, caches or random source, whatever order the cases run in.
//
// - Time runs on `testClock`, a manual clock that moves only when the test says so.
// - `testLog` captures every log line, `TestAudio()` every play of the audio system.
// - When the context is dropped, the test fails if any object, phase hook, Bullet world, engine
//   context, navigation mesh or crowd is left over in the process (counted against what existed when
//   the test began).
#include "engine/audio/RecordingAudio.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>

/// What the process holds beyond every engine context: the figures a dropped context must restore.
struct EngineLeakCounts {
    std::size_t Objects = 0;
    std::size_t Hooks = 0;
    int BulletWorlds = 0;
    std::size_t Contexts = 0;
    int NavMeshesAndCrowds = 0;

    /// The counts of the process now.
    static EngineLeakCounts Now();
    bool operator==(const EngineLeakCounts&) const = default;
};

/// Prints the counts in a failed expectation.
void PrintTo(const EngineLeakCounts& counts, std::ostream* out);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Moves the manual clock on by `seconds` of real time.
    void AdvanceClock(double seconds) { testClock->Advance(seconds); }
    /// Every play of the audio system during the test.
    Engine::Audio::RecordingAudio& TestAudio() { return *_audio; }

    std::shared_ptr<Engine::ManualClock> testClock = std::make_shared<Engine::ManualClock>();

private:
    // Declared first: made before, and dropped after, everything below and in derived fixtures.
    EngineLeakCounts _before;
    std::optional<Engine::EngineContext> _context;

    std::optional<Engine::Audio::RecordingAudio> _audio;

protected:
    Engine::LogCapture testLog;
};
