// Navigation-mesh build of the sandbox level: the whole build the scene's NavMeshSurface runs at load
// (gathering the Environment colliders, Recast, Detour's mesh, query and crowd), repeated on the loaded
// level. The baseline is 25 physics steps of the same loaded level, half a second of play: the game only
// plays where its physics keeps up with real time, so wherever it runs those steps take at most 0.5 s,
// and a build that costs no more than them stays within the load's half-second goal there.
// Goal: build / 25 steps <= 1. Nothing asserts it.
#include "bench/support/GameSandbox.h"
#include "bench/support/Ratio.h"

#include "engine/content/ContentLoader.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int BASELINE_STEPS = 25;

std::shared_ptr<Engine::Nav::NavMeshSettings> g_settings;
int g_mask = 0;

void BM_PhysicsHalfSecond(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < BASELINE_STEPS; ++i) Engine::Physics::PhysicsWorld::Step(0.02f);
}

void BM_NavMeshBuild(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Nav::NavMesh::Build(*g_settings, g_mask));
    state.counters["polygons"] = Engine::Nav::NavMesh::PolygonCount();
}

BENCHMARK(BM_PhysicsHalfSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::StartSandbox(1)) {
        std::printf("the game did not start from content\n");
        return 1;
    }
    g_settings = Engine::Content::ContentLoader::LoadAsset<Engine::Nav::NavMeshSettings>("data/nav/NavMeshSettings");
    if (!g_settings) {
        std::printf("the navigation mesh settings did not load\n");
        return 1;
    }
    for (const auto& name : g_settings->Layers) g_mask |= 1 << Engine::LayerTable::Main().NameToLayer(name);
    const Bench::Results results = Bench::RunBenchmarks(argc, argv);
    Bench::PrintRatio("navmesh_build_over_half_second_of_physics",
                      results.Ratio("BM_NavMeshBuild", "BM_PhysicsHalfSecond"), 1.0);
    g_settings.reset();
    Engine::Application::Shutdown();
    return 0;
}
