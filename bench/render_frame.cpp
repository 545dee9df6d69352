// The GL renderer's frame time on the sandbox scene, with the frame's draw calls, triangles and
// renderers. Needs a display: run it under Xvfb with Mesa's software GL at the game's window size,
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_render_frame
// The baseline is the renderer alone (drawing and presenting the same scene again); the work is a whole
// frame of the game (simulation, UI layout and the render), run in the same process. Goal: a whole frame
// costs at most 1.3 renders, i.e. everything but drawing stays under a third of the drawing.
#include "Scripts/GameTypes.h"

#include "bench/support/Ratio.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <cstdlib>

namespace {

void BM_RendererFrame(benchmark::State& state) {
    auto* renderer = Engine::Render::Renderer::Current();
    for (auto _ : state) renderer->Render();
    const auto stats = renderer->LastFrame();
    state.counters["draw_calls"] = stats.DrawCalls;
    state.counters["triangles"] = stats.Triangles;
    state.counters["renderers"] = stats.Renderers;
}

void BM_WholeGameFrame(benchmark::State& state) {
    for (auto _ : state) Engine::Application::Frame(1.0f / 60.0f);
}

BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeGameFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_render_frame needs a display; run it under xvfb-run (see the file's head)\n");
        return 0;
    }
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Engine::ApplicationOptions options;
    options.Width = 1280;
    options.Height = 720;
    const char* dir = std::getenv("CONTENT_DIR");
    options.ContentRoot = dir ? dir : "content";
    if (!Engine::Application::Start(options, &Game::RegisterTypes)) {
        std::fprintf(stderr, "the game did not start\n");
        Engine::Application::Shutdown();
        return 1;
    }
    // Into the sandbox, then long enough for the spawn points to fill it.
    for (int i = 0; i < 200 && Engine::SceneManager::ActiveScene()->Name() != "Sandbox-Base"; ++i)
        Engine::Application::Frame(1.0f / 60.0f);
    for (int i = 0; i < 60; ++i) Engine::Application::Frame(1.0f / 60.0f);
    std::printf("scene %s at %dx%d\n", Engine::SceneManager::ActiveScene()->Name().c_str(), options.Width,
                options.Height);

    const Bench::Results results = Bench::RunBenchmarks(argc, argv);
    Engine::Application::Shutdown();
    Bench::PrintRatio("frame_over_render", results.Ratio("BM_WholeGameFrame", "BM_RendererFrame"), 1.3);
    return 0;
}
