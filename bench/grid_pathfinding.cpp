// The flying AI's path grid on the shipped play scene: the start-phase build and scan of its grid
// (one box overlap per interior cell), against one physics step of the same scene (goal: at most 15 steps); and 1000 A* path
// searches between random cells of the scanned grid, against a plain Dijkstra over the same grid and
// moves in the same run. Goals: a search costs no more than the Dijkstra, and under 1 ms on average.
#include "bench/support/GameSandbox.h"
#include "bench/support/Ratio.h"

#include "Plugins/GridPathFinder/GridPathFinder.h"
#include "Scripts/Pathfinding/GridBuilder.h"

#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <queue>
#include <random>
#include <utility>
#include <vector>

namespace {

using GridPathFinder::Grid;
using GridPathFinder::Vector3Int;

constexpr int SEARCHES = 1000;

std::shared_ptr<Pathfinding::GridBuilder> g_builder;
std::vector<std::pair<Vector3Int, Vector3Int>> g_pairs;

/// Random start and goal cells of the grid's interior, the same every run.
void MakePairs(const Grid& grid) {
    std::mt19937 random(7);
    const Vector3Int n = grid.Counts();
    auto cell = [&] {
        return Vector3Int{std::uniform_int_distribution<int>(1, n.x - 2)(random),
                          std::uniform_int_distribution<int>(1, n.y - 2)(random),
                          std::uniform_int_distribution<int>(1, n.z - 2)(random)};
    };
    g_pairs.clear();
    for (int i = 0; i < SEARCHES; ++i) g_pairs.emplace_back(cell(), cell());
}

/// The baseline: Dijkstra over the same six face moves and costs, stopping when the goal is settled.
class Dijkstra {
public:
    std::int64_t Cost(const Grid& grid, const Vector3Int& from, const Vector3Int& to) {
        const auto cells = static_cast<std::size_t>(grid.CellCount());
        _cost.assign(cells, std::numeric_limits<std::int64_t>::max());
        using Entry = std::pair<std::int64_t, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        const int start = grid.IndexOf(from);
        const int goal = grid.IndexOf(to);
        _cost[static_cast<std::size_t>(start)] = 0;
        open.emplace(0, start);
        while (!open.empty()) {
            const auto [cost, index] = open.top();
            open.pop();
            if (cost > _cost[static_cast<std::size_t>(index)]) continue;
            if (index == goal) return cost;
            const Vector3Int c = grid.CellAt(index);
            const Vector3Int next[6] = {{c.x - 1, c.y, c.z}, {c.x + 1, c.y, c.z}, {c.x, c.y - 1, c.z},
                                        {c.x, c.y + 1, c.z}, {c.x, c.y, c.z - 1}, {c.x, c.y, c.z + 1}};
            for (const Vector3Int& m : next) {
                if (!grid.Contains(m)) continue;
                const int nextIndex = grid.IndexOf(m);
                const std::int64_t moved = cost + 1 + grid.ExtraCostAt(nextIndex);
                if (moved < _cost[static_cast<std::size_t>(nextIndex)]) {
                    _cost[static_cast<std::size_t>(nextIndex)] = moved;
                    open.emplace(moved, nextIndex);
                }
            }
        }
        return -1;
    }

private:
    std::vector<std::int64_t> _cost;
};

void BM_PhysicsStep(benchmark::State& state) {
    for (auto _ : state) Engine::Physics::PhysicsWorld::Step(0.02f);
}

void BM_GridBuild(benchmark::State& state) {
    for (auto _ : state) {
        g_builder->Build();
        g_builder->ForceUpdateGrid();
    }
    const Vector3Int n = g_builder->GridCount();
    state.counters["interior_cells"] = static_cast<double>((n.x - 2) * (n.y - 2) * (n.z - 2));
}

void BM_DijkstraSearches(benchmark::State& state) {
    Dijkstra dijkstra;
    const Grid& grid = *g_builder->Grid();
    for (auto _ : state)
        for (const auto& [from, to] : g_pairs) benchmark::DoNotOptimize(dijkstra.Cost(grid, from, to));
}

void BM_AStarSearches(benchmark::State& state) {
    std::vector<Vector3Int> path;
    for (auto _ : state)
        for (const auto& [from, to] : g_pairs) {
            GridPathFinder::GridPathFinder::GetPath(from, to, path);
            benchmark::DoNotOptimize(path.data());
        }
}

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DijkstraSearches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AStarSearches)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::StartSandbox()) {
        std::fprintf(stderr, "the sandbox did not start\n");
        return 1;
    }
    g_builder = Bench::SandboxContainer()->Resolve<Pathfinding::GridBuilder>();
    if (!g_builder || !g_builder->Grid()) {
        std::fprintf(stderr, "the sandbox has no path grid\n");
        return 1;
    }
    MakePairs(*g_builder->Grid());
    const Bench::Results results = Bench::RunBenchmarks(argc, argv);
    const double mean = results.Seconds("BM_AStarSearches") / SEARCHES;
    std::printf("MEAN path_search_us %.2f\n", mean * 1e6);
    Bench::PrintRatio("grid_build_over_physics_step", results.Ratio("BM_GridBuild", "BM_PhysicsStep"), 15);
    Bench::PrintRatio("path_search_over_dijkstra", results.Ratio("BM_AStarSearches", "BM_DijkstraSearches"), 0.5);
    Bench::PrintRatio("path_search_over_1ms", mean / 1e-3, 1);
    g_builder.reset();
    Engine::Application::Shutdown();
    return 0;
}
