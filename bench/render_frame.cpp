// The GL renderer's frame time on the sandbox scene, with the frame's draw calls, triangles and
// renderers. Needs a display: run it under Xvfb with Mesa's software GL at the game's window size,
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_render_frame
// The renderer alone (drawing and presenting the same scene again) is compared with whole frames of the
// game (simulation, UI layout and the render), run in the same process.
#include "Scripts/GameTypes.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Timing {
    double mean = 0;
    double median = 0;
    double worst = 0;
};

template <class Fn>
Timing Measure(int runs, Fn&& fn) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        fn();
        samples.push_back(Milliseconds(Clock::now() - t0));
    }
    Timing t;
    for (double s : samples) t.mean += s;
    t.mean /= runs;
    std::sort(samples.begin(), samples.end());
    t.median = samples[samples.size() / 2];
    t.worst = samples.back();
    return t;
}

void Print(const char* what, const Timing& t) {
    std::printf("%-34s mean %7.2f ms  median %7.2f ms  worst %7.2f ms  (%5.1f frames/s)\n", what, t.mean, t.median,
                t.worst, 1000.0 / t.mean);
}

} // namespace

int main() {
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

    auto* renderer = Engine::Render::Renderer::Current();
    constexpr int RUNS = 300;
    const Timing render = Measure(RUNS, [&] { renderer->Render(); });
    const auto stats = renderer->LastFrame();
    const Timing frame = Measure(RUNS, [] { Engine::Application::Frame(1.0f / 60.0f); });

    std::printf("scene %s at %dx%d\n", Engine::SceneManager::ActiveScene()->Name().c_str(), options.Width, options.Height);
    std::printf("draw calls %d, triangles %d, mesh renderers drawn %d\n", stats.DrawCalls, stats.Triangles, stats.Renderers);
    Print("renderer frame (draw + present):", render);
    Print("whole game frame:", frame);
    std::printf("ratio renderer / whole frame:      %7.2f\n", render.mean / frame.mean);
    Engine::Application::Shutdown();
    return 0;
}
