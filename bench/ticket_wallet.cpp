// Ticket wallet benchmark: 10,000 ticket changes (a top-up and a spend in turn) through the wallet, with
// the engine's persistent store on a file of its own and the analytics service in front of a dropping
// adapter, against 10,000 bare SQLite upserts of one int under the same schema and sync setting, in the
// same run. Every change of either kind is committed to disk before it returns, so the ratio shows what
// the wallet, its observable, the shop broker and the log add to the write itself.
#include "Scripts/Analytic/AnalyticService.h"
#include "Scripts/Ticket/TicketService.h"
#include "bench/support/Ratio.h"

#include "engine/msg/MessageBroker.h"
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int CHANGES = 10'000;

/// A fresh temporary folder, removed when the benchmark ends.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ticket-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

void BM_BareSqliteWrites(benchmark::State& state) {
    TempDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open((dir.path / "bare.sqlite3").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the bare database");
        return;
    }
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "int_value INTEGER, real_value REAL, text_value TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, kind, int_value, real_value, text_value) VALUES (?1, 0, ?2, NULL, "
                       "NULL) ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 2;
        sqlite3_bind_text(upsert, 1, "TICKET_KEY", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("a bare write failed");
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_WalletChanges(benchmark::State& state) {
    TempDir dir;
    Engine::Store::KeyValueStore::Open((dir.path / Engine::Store::KeyValueStore::FILE_NAME).string());
    auto analytics = std::make_shared<Analytic::AnalyticService>(
        std::vector<std::shared_ptr<Analytic::IAnalyticAdapter>>{std::make_shared<Analytic::DebugAnalyticAdapter>()});
    auto shop = std::make_shared<Engine::Msg::MessageBroker<Ticket::ShowShopMenu>>();
    Ticket::TicketService wallet(nullptr, analytics, shop);
    int uses = 0;
    bool spend = false;
    for (auto _ : state) {
        if (spend) wallet.TryUseTicket([&uses] { ++uses; }, "bench");
        else wallet.AddTickets(1);
        spend = !spend;
    }
    benchmark::DoNotOptimize(uses);
    if (wallet.CurrentTicketsCount() != 0) state.SkipWithError("the wallet lost a change");
    wallet.Dispose();
    Engine::Store::KeyValueStore::Close();
}

BENCHMARK(BM_BareSqliteWrites)->Iterations(CHANGES)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalletChanges)->Iterations(CHANGES)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const Bench::Results results = Bench::RunBenchmarks(argc, argv);
    Bench::PrintRatio("ticket_change_over_bare_sqlite_write", results.Ratio("BM_WalletChanges", "BM_BareSqliteWrites"),
                      1.5);
    return 0;
}
