// 10,000 design events through the game's analytics service, its SDK adapter and the desktop SDK's
// JSON-lines file, against 10,000 bare appends of the same lines to a file (write + flush each, as the SDK
// does) in the same process. The difference is the fan-out, the JSON building and escaping of each record.
#include "Scripts/Analytic/AnalyticService.h"
#include "Scripts/Analytic/TallyrAdapter.h"
#include "bench/support/Ratio.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/services/JsonlAnalyticsSdk.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int EVENTS = 10000;
namespace fs = std::filesystem;

fs::path TempFile(const char* name) {
    std::string pattern = (fs::temp_directory_path() / "analytics-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern) / name;
}

std::string EventText(int i) { return "TicketUsage:Item" + std::to_string(i % 50); }

void BM_BareFileAppends(benchmark::State& state) {
    const fs::path path = TempFile("bare.jsonl");
    std::vector<std::string> lines;
    for (int i = 0; i < EVENTS; ++i)
        lines.push_back("{\"t\":0.0,\"kind\":\"design\",\"event\":\"" + EventText(i) + "\"}");
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "ae");
        for (const auto& line : lines) {
            std::fwrite(line.data(), 1, line.size(), file);
            std::fputc('\n', file);
            std::fflush(file);
        }
        std::fclose(file);
    }
    fs::remove_all(path.parent_path());
}

void BM_AnalyticServiceToFile(benchmark::State& state) {
    const fs::path path = TempFile("service.jsonl");
    std::vector<std::string> events;
    for (int i = 0; i < EVENTS; ++i) events.push_back(EventText(i));
    for (auto _ : state) {
        auto sdk = std::make_shared<Engine::Services::JsonlAnalyticsSdk>(path.string());
        auto adapter = std::make_shared<Analytic::TallyrAdapter>(sdk);
        adapter->Start();
        Analytic::AnalyticService service({adapter});
        for (const auto& event : events) service.SendEvent(event);
    }
    fs::remove_all(path.parent_path());
}

BENCHMARK(BM_BareFileAppends)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_AnalyticServiceToFile)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    Engine::EngineContext context;
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    const Bench::Results results = Bench::RunBenchmarks(argc, argv);
    Bench::PrintRatio("analytics_10000_events_service_over_bare_appends",
                      results.Ratio("BM_AnalyticServiceToFile", "BM_BareFileAppends"), 2.0);
    return 0;
}
