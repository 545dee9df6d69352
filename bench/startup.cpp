// Start-up to the first sandbox frame: the project scope, "Launch", then "Sandbox-Base" built and
// filled by its start phase, measured headless over repeated start/shutdown cycles. The baseline is
// reading and parsing every content file of the tree in the same process, the floor any start-up
// from this content pays.
#include "Scripts/GameTypes.h"

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string ContentRoot() {
    const char* dir = std::getenv("CONTENT_DIR");
    return dir ? dir : "content";
}

/// Parses every JSON file of the content tree once; returns the number of files.
int ParseContentTree(const std::string& root) {
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
        files += doc.is_discarded() ? 0 : 1;
    }
    return files;
}

/// Starts the game headless and runs frames until the play scene has had its first frame.
int StartToFirstSandboxFrame() {
    Engine::ApplicationOptions options;
    options.Headless = true;
    options.ContentRoot = ContentRoot();
    if (!Engine::Application::Start(options, &Game::RegisterTypes)) return -1;
    int frames = 0;
    bool sandboxLoaded = false;
    while (frames < 100) {
        Engine::Application::Frame(1.0f / 60.0f);
        ++frames;
        if (sandboxLoaded) break; // the sandbox's first frame has now run
        sandboxLoaded = Engine::SceneManager::ActiveScene()->Name() == "Sandbox-Base";
    }
    Engine::Application::Shutdown();
    return frames;
}

} // namespace

int main() {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    const std::string root = ContentRoot();
    constexpr int RUNS = 20;

    StartToFirstSandboxFrame(); // warm caches and type registration
    ParseContentTree(root);

    auto t0 = Clock::now();
    int files = 0;
    for (int i = 0; i < RUNS; ++i) files = ParseContentTree(root);
    const double parse = Seconds(Clock::now() - t0) / RUNS;

    t0 = Clock::now();
    int frames = 0;
    for (int i = 0; i < RUNS; ++i) frames = StartToFirstSandboxFrame();
    const double startup = Seconds(Clock::now() - t0) / RUNS;

    std::printf("content tree: %d JSON files\n", files);
    std::printf("parse every content file:            %9.3f ms\n", parse * 1e3);
    std::printf("start-up to first sandbox frame:     %9.3f ms (%d frames)\n", startup * 1e3, frames);
    std::printf("ratio start-up / parse baseline:     %9.2f\n", startup / parse);
    return 0;
}
