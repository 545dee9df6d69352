// The shipped sandbox run twice in one process, each run in an engine context of its own, with the
// same seed and the same scripted input: the second run must reach the very state of the first. A
// facility that kept state past the first run's shutdown (a physics accumulator, a random source,
// solver settings, a cached world) shows up here as a different pose.
#include "Scripts/GameTypes.h"

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using namespace Engine;

constexpr int FRAMES = 600;
constexpr std::uint64_t SEED = 20261229;

/// Walks, turns, jumps and fires through the run, so bodies get hit and fall.
const char* SCRIPT = R"json([
  {"frame": 10, "axis": "Vertical", "value": 1},
  {"frame": 40, "axis": "Mouse X", "value": 0.4},
  {"frame": 70, "axis": "Mouse X", "value": 0},
  {"frame": 90, "tap": "MainAction"},
  {"frame": 120, "tap": "MainAction"},
  {"frame": 150, "tap": "Jump"},
  {"frame": 200, "axis": "Vertical", "value": 0},
  {"frame": 220, "axis": "Horizontal", "value": -1},
  {"frame": 260, "tap": "MainAction"},
  {"frame": 300, "axis": "Horizontal", "value": 0},
  {"frame": 330, "axis": "Mouse Y", "value": -0.2},
  {"frame": 350, "axis": "Mouse Y", "value": 0},
  {"frame": 380, "tap": "MainAction"},
  {"frame": 420, "tap": "SwitchWeapon"},
  {"frame": 460, "tap": "MainAction"},
  {"frame": 500, "tap": "MainAction"}
])json";

/// FNV-1a over the exact bits of every body's name, position and rotation, in creation order.
struct PoseDigest {
    std::uint64_t Hash = 1469598103934665603ull;
    int Bodies = 0;

    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) Hash = (Hash ^ bytes[i]) * 1099511628211ull;
    }
    void Add(float v) { Add(&v, sizeof v); }

    static PoseDigest OfScene() {
        PoseDigest d;
        for (auto* body : SceneManager::FindObjectsOfType<Physics::Rigidbody>(true)) {
            const std::string& name = body->gameObject()->Name();
            d.Add(name.data(), name.size());
            const Vector3 p = body->Position();
            const Quaternion q = body->Rotation();
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) d.Add(v);
            ++d.Bodies;
        }
        return d;
    }
};

class SandboxDeterminismTest : public EngineTest {
protected:
    SandboxDeterminismTest() {
        _script = std::filesystem::temp_directory_path() / ("sandbox_script_" + std::to_string(::getpid()) + ".json");
        std::ofstream(_script) << SCRIPT;
    }
    ~SandboxDeterminismTest() override {
        std::error_code ignored;
        std::filesystem::remove(_script, ignored);
    }

    struct RunResult {
        PoseDigest First;
        PoseDigest Last;
    };

    /// Starts the game headless, plays the script for FRAMES frames and shuts it down again.
    RunResult Run() {
        ApplicationOptions options;
        options.Headless = true;
        options.Seed = SEED;
        options.ScriptFile = _script.string();
        const char* dir = std::getenv("CONTENT_DIR");
        options.ContentRoot = dir ? dir : "content";
        RunResult result;
        if (!Application::Start(options, &Game::RegisterTypes)) {
            ADD_FAILURE() << "the sandbox did not start";
            Application::Shutdown();
            return result;
        }
        Application::Frame(options.HeadlessStep);
        result.First = PoseDigest::OfScene();
        for (int i = 1; i < FRAMES; ++i) Application::Frame(options.HeadlessStep);
        result.Last = PoseDigest::OfScene();
        Application::Shutdown();
        return result;
    }

private:
    std::filesystem::path _script;
};

TEST_F(SandboxDeterminismTest, TwoRunsWithTheSameSeedAndInputReachTheSamePoses) {
    const RunResult first = Run();
    const RunResult second = Run();

    ASSERT_GT(first.Last.Bodies, 0) << "the sandbox has no bodies to compare";
    EXPECT_NE(first.First.Hash, first.Last.Hash) << "nothing moved in 600 frames; the comparison would prove nothing";
    EXPECT_EQ(second.First.Bodies, first.First.Bodies);
    EXPECT_EQ(second.First.Hash, first.First.Hash) << "the runs differ already after one frame";
    EXPECT_EQ(second.Last.Bodies, first.Last.Bodies);
    EXPECT_EQ(second.Last.Hash, first.Last.Hash) << "the second run ended in other poses than the first";
}

} // namespace
