// The headless renderer: it takes the render hook's place, touches no GL, draws nothing, still lets
// debug lines expire, and writes no screenshot. Also the screenshot flag of the command line.
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace Engine;
using namespace Engine::Render;

namespace {

class NullRendererTest : public EngineTest {
protected:
    // Null when no renderer is installed and also when the installed one is of another kind, so a
    // single check covers both.
    NullRenderer* Installed() { return dynamic_cast<NullRenderer*>(Renderer::Current()); }
};

TEST_F(NullRendererTest, RendersOncePerFrameAndReportsNoWork) {
    Renderer::InstallNull();
    ASSERT_NE(Installed(), nullptr);
    EXPECT_TRUE(Renderer::Current()->IsNull());
    // One hook exactly: a second one would render each frame twice.
    EXPECT_EQ(PhaseHooks::Count(FramePhase::Render), 1u);
    for (int i = 0; i < 3; ++i) FrameLoop::RunFrame(1.0f / 60);
    // Three frames were run, and the counter starts at zero on installation.
    EXPECT_EQ(Installed()->Frames(), 3);
    EXPECT_EQ(Renderer::Current()->LastFrame().DrawCalls, 0);
    EXPECT_TRUE(Renderer::Current()->ReadPixels().IsEmpty());

    // From here on the current renderer is null, so `Installed()` must not be dereferenced any
    // more.
    Renderer::Uninstall();
    EXPECT_EQ(Renderer::Current(), nullptr);
    EXPECT_EQ(PhaseHooks::Count(FramePhase::Render), 0u) << "the hook goes with the renderer";
    FrameLoop::RunFrame(1.0f / 60); // nothing left to call
}

TEST_F(NullRendererTest, DropsDebugLinesOnceTheirTimeIsUp) {
    Renderer::InstallNull();
    // The last argument is the lifetime in seconds. After a frame of 1/60 s the line with 0 has
    // expired, and the one with 10 has nearly all its time left.
    DebugDraw::Line(Vector3(0), Vector3(1), Color{}, 0);
    DebugDraw::Line(Vector3(0), Vector3(2), Color{}, 10);
    FrameLoop::RunFrame(1.0f / 60);
    EXPECT_EQ(DebugDraw::Count(), 1u) << "a one-frame line is gone after its frame, a ten-second one stays";
}

TEST_F(NullRendererTest, WritesNoScreenshotAndSaysSoOnce) {
    Renderer::InstallNull();
    // The process id keeps test runs going on at the same time from seeing each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("null_shot_" + std::to_string(::getpid()) + ".png");
    // Capturing has to begin before the first request, or the one warning could be missed.
    LogCapture log;
    Renderer::RequestScreenshot(path.string());
    FrameLoop::RunFrame(1.0f / 60);
    // The second request gets a frame of its own, so a count of one warning shows that the repeat
    // stayed silent.
    Renderer::RequestScreenshot(path.string());
    FrameLoop::RunFrame(1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("headless", LogLevel::Warning));
    EXPECT_TRUE(Renderer::TakeScreenshotRequest().empty()) << "the request was taken";
    // Saving directly, without a request and a frame, must report failure as well.
    EXPECT_FALSE(Renderer::SaveScreenshot(path.string()));
}

// Builds a command line with the program name first, as `main` receives it. The arguments are
// taken by value because `argv` needs writable characters, and the name is inserted before any
// pointer is taken, since inserting moves the strings.
std::optional<ApplicationOptions> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "ragdoll_sandbox");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return Application::ParseArguments(static_cast<int>(argv.size()), argv.data());
}

using ScreenshotFlag = EngineTest;

TEST_F(ScreenshotFlag, NeedsAFrameCountAndAFile) {
    auto ok = Parse({"--frames", "20", "--screenshot", "/tmp/shot.png"});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->ScreenshotFile, "/tmp/shot.png");
    EXPECT_EQ(ok->Frames, 20);
    // A screenshot is tied to the last frame, so a run of open length has to be refused.
    EXPECT_FALSE(Parse({"--screenshot", "/tmp/shot.png"})) << "without --frames there is no last frame";
    EXPECT_FALSE(Parse({"--frames", "5", "--screenshot"})) << "the file is missing";
}

using CommandLine = EngineTest;

TEST_F(CommandLine, NumbersOutOfRangeAreRefusedLikeOtherBadValues) {
    // Two entries lie one past the largest accepted value: 2^63 for the frame count and 2^64 for
    // the seed. Others show that a sign, a trailing letter or a leading blank is refused rather
    // than skipped.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "99999999999999999999"}, // beyond 64 bits
        {"--frames", "9223372036854775808"},  // beyond a signed 64-bit count
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--frames", " 5"},
        {"--width", "4294967297"}, // wraps to 1 as an int
        {"--width", "0"},
        {"--height", "100000"},
        {"--seed", "18446744073709551616"},
        {"--seed", "-3"},
    };
    // Every entry holds an option and its value, which the message relies on when it prints both.
    for (const auto& args : bad) EXPECT_FALSE(Parse(args)) << args[0] << " " << args[1];

    // The counterpart to the list above: the largest frame count (2^63 - 1) and seed (2^64 - 1), a
    // width of 16384 and a height of 1 must all get through.
    auto ok = Parse(
        {"--frames", "9223372036854775807", "--width", "16384", "--height", "1", "--seed", "18446744073709551615"});
    ASSERT_TRUE(ok);
    // Compared in full width, so a value cut down to 32 bits on the way would show.
    EXPECT_EQ(ok->Frames, 9223372036854775807LL);
    EXPECT_EQ(ok->Width, 16384);
    EXPECT_EQ(ok->Height, 1);
    EXPECT_EQ(ok->Seed, 18446744073709551615ULL);
}

} // namespace
