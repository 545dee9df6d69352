// Start-up to the first sandbox frame: the project scope, "Launch", then "Sandbox-Base" built and
// filled by its start phase, measured headless over repeated start/shutdown cycles. The baseline is
// reading and parsing every content file of the tree in the same process, the floor any start-up
// from this content pays. Goal: a start-up costs at most 4 parses of the tree.
#include "Scripts/GameTypes.h"

#include "bench/support/Ratio.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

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

void BM_ParseContentTree(benchmark::State& state) {
    const std::string root = ContentRoot();
    int files = 0;
    for (auto _ : state) files = ParseContentTree(root);
    state.counters["files"] = files;
}

void BM_StartToFirstSandboxFrame(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) frames = StartToFirstSandboxFrame();
    if (frames < 0) state.SkipWithError("the game did not start");
    state.counters["frames"] = frames;
}

BENCHMARK(BM_ParseContentTree)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToFirstSandboxFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    StartToFirstSandboxFrame(); // warm caches and type registration
    ParseContentTree(ContentRoot());

    const Bench::Results results = Bench::RunBenchmarks(argc, argv);
    Bench::PrintRatio("startup_over_parse", results.Ratio("BM_StartToFirstSandboxFrame", "BM_ParseContentTree"), 4);
    return 0;
}
