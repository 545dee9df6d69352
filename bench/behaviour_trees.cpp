// Behaviour-tree benchmark, on Google Benchmark: what ticking the trees of a crowd of AIs adds to a frame.
//
// 30 objects, each with a blackboard; in the timed work each also runs a tree of the shape the AIs use (a
// dynamic selector re-checking a condition branch every tick over a parallel of waits and blackboard writes),
// its condition flipping every 10 frames so branches get interrupted and restarted. One iteration is one
// FrameLoop::RunFrame of 0.02 s. The baseline is the same frame with the same objects and no trees.
// RATIO: frame with 30 ticking trees / frame without them, their repetitions interleaved. The baseline frame is
// nearly empty (a fraction of a microsecond); the goal allows the 30 trees a dozen empty frames.
#include "bench/support/Ratio.h"

#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/BtTypes.h"
#include "engine/bt/TreeAsset.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int AIS = 30;
constexpr float DT = 0.02f;

const char* TREE = R"json({"type": "BehaviourTree", "fields": {
    "variables": [{"name": "see", "type": "bool"}, {"name": "distance", "type": "float", "value": 3},
                  {"name": "speed", "type": "float"}],
    "root": {"task": "Selector", "params": {"dynamic": true}, "children": [
        {"task": "Sequence", "params": {"dynamic": true}, "children": [
            {"task": "CheckBool", "params": {"variable": {"bb": "see"}}},
            {"task": "CompareFloat", "params": {"valueA": {"bb": "distance"}, "checkType": "LessThan", "valueB": 5}},
            {"task": "Wait", "params": {"seconds": 1}}]},
        {"task": "Parallel", "children": [
            {"task": "Wait", "params": {"seconds": 2}},
            {"task": "Sequence", "children": [
                {"task": "SetFloat", "params": {"variable": {"bb": "speed"}, "value": 4}},
                {"task": "Wait", "params": {"seconds": 0.5}}]}]}]}}})json";

/// A content directory holding the tree, removed at the end.
struct TreeContent {
    std::filesystem::path Dir = std::filesystem::temp_directory_path() / ("bench_bt_" + std::to_string(::getpid()));
    TreeContent() {
        std::filesystem::create_directories(Dir / "ai/trees");
        std::ofstream(Dir / "ai/trees/Bench.json") << TREE;
    }
    ~TreeContent() {
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
};

void RunFrames(benchmark::State& state, bool withTrees) {
    TreeContent content;
    EngineContext context;
    Time::Reset(std::make_shared<ManualClock>());
    Bt::RegisterTypes();
    Content::ContentLoader::SetRoot(content.Dir.string());
    auto asset = Content::ContentLoader::LoadAsset<Bt::TreeAsset>("ai/trees/Bench");
    if (!asset || !asset->Valid()) {
        state.SkipWithError("the benchmark tree did not load");
        return;
    }
    std::vector<Bt::Blackboard*> boards;
    for (int i = 0; i < AIS; ++i) {
        auto* go = GameObject::Create("Ai" + std::to_string(i));
        auto* bb = go->AddComponent<Bt::Blackboard>();
        for (auto& d : asset->Variables())
            if (d.Initial.has_value()) bb->Declare(d.Name, d.Type->Name).SetAny(d.Initial);
            else bb->Declare(d.Name, d.Type->Name);
        boards.push_back(bb);
        if (withTrees) go->AddComponent<Bt::BehaviourTreeOwner>()->SetTree(asset);
    }
    FrameLoop::RunFrame(DT); // starts the trees
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0)
            for (int i = 0; i < AIS; ++i) boards[i]->SetValue("see", (frame / 10 + i) % 2 == 0);
        FrameLoop::RunFrame(DT);
    }
    SceneManager::Reset();
}

void BM_FrameWithoutTrees(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameWith30Trees(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_FrameWithoutTrees)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWith30Trees)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // The two runs' repetitions take turns, so a change of machine load reaches both alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    const Bench::Results results = Bench::RunBenchmarks(static_cast<int>(args.size()), args.data());
    Bench::PrintRatio("bt_30_trees_frame_over_empty_frame",
                      results.Ratio("BM_FrameWith30Trees", "BM_FrameWithoutTrees"), 12.0);
}
