// Priority queue benchmark on Google Benchmark, ratios against std::priority_queue run in the same
// process.
//
// Each mix is one pre-generated script of operations, replayed whole in every iteration by every
// queue; each replay sums the ids it served and is checked against the script. All queues hold the
// same element, a {priority, id} value, ordered by the same functor logic (three-way for ours, a
// "later" predicate for std::priority_queue), so the ratio is the cost of the queue itself.
//
//   plain mix    enqueue 40%, dequeue 40%, peek 20%, the live count kept between N/2 and 3N/2.
//                Baseline: std::priority_queue (push, pop, top).
//   update mix   enqueue 35%, dequeue 25%, update 25%, remove 10%, peek 5%, same bounds. An update
//                always moves an entry toward the front (a lower priority), as DecreaseKey allows.
//                Baseline: std::priority_queue with lazy deletion: an update pushes a fresh entry and a
//                removal only marks the id dead; stale entries are skipped when they surface. That is
//                the fastest way to get updates and removals out of the standard library, and so the
//                strictest baseline; std::set (erase + insert, real removal like ours) is shown too.
//     mapped queue      Remove(old value) + Enqueue(new value), Remove(value) (hash lookups)
//     Fibonacci queue   DecreaseKey(handle), Remove(handle)
//     binary queue      Remove + Enqueue, whose Remove scans the storage (shown, no goal)
//
// The rounds run interleaved (every benchmark once, then again), and each ratio is the median over
// the rounds of CPU time, so that other work on the machine shifts queue and baseline alike.
//
// Last, the mapped queue's Contains and Remove at 10^3, 10^4 and 10^5 elements, with the binary
// queue's scanning Contains alongside; compares per removal show the algorithmic cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Plugins/PriorityQueues/BinaryPriorityQueue.h"
#include "Plugins/PriorityQueues/FibonacciPriorityQueue.h"
#include "Plugins/PriorityQueues/MappedBinaryPriorityQueue.h"

using namespace PriorityQueues;

namespace {

constexpr int QUEUE_SIZE = 1000; // steady live count of the mixes
constexpr int SMALL_SIZE = 30;   // the game's one queue holds about this many
constexpr int OP_COUNT = 200000;
constexpr int ROUNDS = 5;
constexpr double MIN_TIME = 0.1; // seconds per benchmark per round

struct Entry {
    double Priority;
    int Id;
    bool operator==(const Entry&) const = default;
};

/// Our queues' order: three-way on the priority, written so that the queues' `<= 0` and `> 0`
/// tests fold to one compare.
struct EntryOrder {
    int operator()(const Entry& a, const Entry& b) const {
        return a.Priority > b.Priority ? 1 : (a.Priority < b.Priority ? -1 : 0);
    }
};

/// The same order as std::priority_queue wants it: true when `a` is served after `b`.
struct EntryLater {
    bool operator()(const Entry& a, const Entry& b) const { return a.Priority > b.Priority; }
};

struct EntryHash {
    std::size_t operator()(const Entry& e) const { return std::hash<int>{}(e.Id); }
};

enum class OpKind { Enqueue, Dequeue, Peek, Update, Remove };

struct Op {
    OpKind Kind;
    int Id;          // the entry enqueued, updated or removed; for a dequeue or peek, the id expected
    double Priority; // the new priority of an enqueue or update
};

struct Script {
    int IdCount = 0;
    std::vector<Op> Ops;
    std::int64_t ServedIdSum = 0; // over dequeues and peeks
};

struct MixShares {
    int Enqueue, Dequeue, Peek, Update, Remove; // percent
};

// Priorities are distinct (the low 20 bits carry the id), so every queue must serve the same ids.
double MakePriority(std::int64_t high, int id) { return static_cast<double>(high) * 1048576.0 + (id & 0xFFFFF); }

Script MakeScript(int size, MixShares shares, std::uint32_t seed) {
    Script script;
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> highs(0, 1 << 30);
    std::uniform_int_distribution<std::int64_t> drops(1, 1 << 20);
    std::uniform_int_distribution<int> percent(0, 99);
    std::set<std::pair<double, int>> order;
    std::vector<double> priority;
    std::vector<int> live;
    std::vector<int> slot; // id -> index in live
    const auto add = [&] {
        const int id = static_cast<int>(priority.size());
        const double p = MakePriority(highs(random), id);
        priority.push_back(p);
        slot.push_back(static_cast<int>(live.size()));
        live.push_back(id);
        order.insert({p, id});
        script.Ops.push_back({OpKind::Enqueue, id, p});
    };
    const auto drop = [&](int id) {
        const int at = slot[id];
        live[at] = live.back();
        slot[live[at]] = at;
        live.pop_back();
        order.erase({priority[id], id});
    };
    const auto randomLive = [&] {
        return live[std::uniform_int_distribution<int>(0, static_cast<int>(live.size()) - 1)(random)];
    };
    for (int i = 0; i < size; ++i) add();
    const int low = size / 2;
    const int high = size + size / 2;
    while (static_cast<int>(script.Ops.size()) < size + OP_COUNT) {
        const int roll = percent(random);
        const int count = static_cast<int>(live.size());
        if (count <= low || (roll < shares.Enqueue && count < high)) {
            add();
            continue;
        }
        const int rest = roll - shares.Enqueue;
        if (count >= high || rest < shares.Dequeue) {
            const int id = order.begin()->second;
            drop(id);
            script.ServedIdSum += id;
            script.Ops.push_back({OpKind::Dequeue, id, 0});
        } else if (rest < shares.Dequeue + shares.Peek) {
            const int id = order.begin()->second;
            script.ServedIdSum += id;
            script.Ops.push_back({OpKind::Peek, id, 0});
        } else if (rest < shares.Dequeue + shares.Peek + shares.Update) {
            const int id = randomLive();
            order.erase({priority[id], id});
            const std::int64_t raised = static_cast<std::int64_t>(std::floor(priority[id] / 1048576.0)) - drops(random);
            priority[id] = MakePriority(raised, id);
            order.insert({priority[id], id});
            script.Ops.push_back({OpKind::Update, id, priority[id]});
        } else {
            const int id = randomLive();
            drop(id);
            script.Ops.push_back({OpKind::Remove, id, 0});
        }
    }
    script.IdCount = static_cast<int>(priority.size());
    return script;
}

constexpr MixShares PLAIN_MIX{40, 40, 20, 0, 0};
constexpr MixShares UPDATE_MIX{35, 25, 5, 25, 10};

const Script& PlainScript(int size) {
    static std::map<int, Script> scripts;
    auto found = scripts.find(size);
    if (found == scripts.end()) found = scripts.emplace(size, MakeScript(size, PLAIN_MIX, 42)).first;
    return found->second;
}

const Script& UpdateScript() {
    static const Script script = MakeScript(QUEUE_SIZE, UPDATE_MIX, 43);
    return script;
}

// Each runner replays a script and returns the sum of the ids it served.

std::int64_t RunStdQueue(const Script& script) {
    std::priority_queue<Entry, std::vector<Entry>, EntryLater> queue;
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        switch (op.Kind) {
        case OpKind::Enqueue: queue.push({op.Priority, op.Id}); break;
        case OpKind::Dequeue:
            sum += queue.top().Id;
            queue.pop();
            break;
        case OpKind::Peek: sum += queue.top().Id; break;
        default: break;
        }
    }
    return sum;
}

std::int64_t RunStdLazyDeletion(const Script& script) {
    std::priority_queue<Entry, std::vector<Entry>, EntryLater> queue;
    std::vector<double> current(static_cast<std::size_t>(script.IdCount));
    std::vector<char> alive(static_cast<std::size_t>(script.IdCount), 0);
    const auto skipStale = [&] {
        while (!alive[queue.top().Id] || current[queue.top().Id] != queue.top().Priority) queue.pop();
    };
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        switch (op.Kind) {
        case OpKind::Enqueue:
        case OpKind::Update:
            current[op.Id] = op.Priority;
            alive[op.Id] = 1;
            queue.push({op.Priority, op.Id});
            break;
        case OpKind::Dequeue:
            skipStale();
            sum += queue.top().Id;
            alive[queue.top().Id] = 0;
            queue.pop();
            break;
        case OpKind::Peek:
            skipStale();
            sum += queue.top().Id;
            break;
        case OpKind::Remove: alive[op.Id] = 0; break;
        }
    }
    return sum;
}

std::int64_t RunStdSet(const Script& script) {
    std::set<std::pair<double, int>> queue;
    std::vector<double> current(static_cast<std::size_t>(script.IdCount));
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        switch (op.Kind) {
        case OpKind::Enqueue:
            current[op.Id] = op.Priority;
            queue.insert({op.Priority, op.Id});
            break;
        case OpKind::Dequeue:
            sum += queue.begin()->second;
            queue.erase(queue.begin());
            break;
        case OpKind::Peek: sum += queue.begin()->second; break;
        case OpKind::Update:
            queue.erase({current[op.Id], op.Id});
            current[op.Id] = op.Priority;
            queue.insert({op.Priority, op.Id});
            break;
        case OpKind::Remove: queue.erase({current[op.Id], op.Id}); break;
        }
    }
    return sum;
}

template <class Queue>
std::int64_t RunHeapQueuePlain(const Script& script) {
    Queue queue{typename Queue::Comparison(EntryOrder{})};
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        switch (op.Kind) {
        case OpKind::Enqueue: queue.Enqueue({op.Priority, op.Id}); break;
        case OpKind::Dequeue: sum += queue.Dequeue().Id; break;
        case OpKind::Peek: sum += queue.Peek().Id; break;
        default: break;
        }
    }
    return sum;
}

template <class Queue>
std::int64_t RunHeapQueue(const Script& script) {
    Queue queue{typename Queue::Comparison(EntryOrder{})};
    std::vector<Entry> current(static_cast<std::size_t>(script.IdCount));
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        switch (op.Kind) {
        case OpKind::Enqueue:
            current[op.Id] = {op.Priority, op.Id};
            queue.Enqueue(current[op.Id]);
            break;
        case OpKind::Dequeue: sum += queue.Dequeue().Id; break;
        case OpKind::Peek: sum += queue.Peek().Id; break;
        case OpKind::Update:
            queue.Remove(current[op.Id]);
            current[op.Id].Priority = op.Priority;
            queue.Enqueue(current[op.Id]);
            break;
        case OpKind::Remove: queue.Remove(current[op.Id]); break;
        }
    }
    return sum;
}

template <class Queue>
std::int64_t RunFibonacciQueue(const Script& script) {
    Queue queue(PriorityQueueType::Minimum);
    std::vector<typename Queue::NodeHandle> handles(static_cast<std::size_t>(script.IdCount));
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        switch (op.Kind) {
        case OpKind::Enqueue: handles[op.Id] = queue.Enqueue(op.Id, op.Priority); break;
        case OpKind::Dequeue: sum += queue.Dequeue(); break;
        case OpKind::Peek: sum += queue.Peek(); break;
        case OpKind::Update: queue.DecreaseKey(handles[op.Id], op.Priority); break;
        case OpKind::Remove: queue.Remove(handles[op.Id]); break;
        }
    }
    return sum;
}

using BinaryQueue = BinaryPriorityQueue<Entry, EntryOrder>;
using MappedQueue = MappedBinaryPriorityQueue<Entry, EntryOrder, EntryHash>;
using FibonacciQueue = FibonacciPriorityQueue<int, PriorityOrder>;
using BinaryQueueOfFunction = BinaryPriorityQueue<Entry>;
using MappedQueueOfFunction =
    MappedBinaryPriorityQueue<Entry, std::function<int(const Entry&, const Entry&)>, EntryHash>;
using FibonacciQueueOfFunction = FibonacciPriorityQueue<int>;

using Runner = std::int64_t (*)(const Script&);

void Replay(benchmark::State& state, const Script* script, Runner run) {
    for (auto _ : state) {
        const std::int64_t sum = run(*script);
        benchmark::DoNotOptimize(sum);
        if (sum != script->ServedIdSum) {
            state.SkipWithError("served the wrong entries");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(script->Ops.size()));
}

struct MixRow {
    std::string Name;
    const Script* Mix;
    Runner Run;
};

std::vector<MixRow> MixRows() {
    const std::string plain = "plain/" + std::to_string(QUEUE_SIZE) + "/";
    const std::string small = "plain/" + std::to_string(SMALL_SIZE) + "/";
    const std::string update = "update/" + std::to_string(QUEUE_SIZE) + "/";
    const Script* plainScript = &PlainScript(QUEUE_SIZE);
    const Script* smallScript = &PlainScript(SMALL_SIZE);
    const Script* updateScript = &UpdateScript();
    return {
        {plain + "std::priority_queue", plainScript, RunStdQueue},
        {plain + "Binary", plainScript, RunHeapQueuePlain<BinaryQueue>},
        {plain + "Mapped", plainScript, RunHeapQueuePlain<MappedQueue>},
        {plain + "Fibonacci", plainScript, RunFibonacciQueue<FibonacciQueue>},
        {plain + "Binary(std::function)", plainScript, RunHeapQueuePlain<BinaryQueueOfFunction>},
        {plain + "Mapped(std::function)", plainScript, RunHeapQueuePlain<MappedQueueOfFunction>},
        {plain + "Fibonacci(std::function)", plainScript, RunFibonacciQueue<FibonacciQueueOfFunction>},
        {small + "std::priority_queue", smallScript, RunStdQueue},
        {small + "Binary", smallScript, RunHeapQueuePlain<BinaryQueue>},
        {small + "Mapped", smallScript, RunHeapQueuePlain<MappedQueue>},
        {small + "Fibonacci", smallScript, RunFibonacciQueue<FibonacciQueue>},
        {update + "std::priority_queue(lazy deletion)", updateScript, RunStdLazyDeletion},
        {update + "std::set", updateScript, RunStdSet},
        {update + "Mapped", updateScript, RunHeapQueue<MappedQueue>},
        {update + "Fibonacci", updateScript, RunFibonacciQueue<FibonacciQueue>},
        {update + "Binary(scanning Remove)", updateScript, RunHeapQueue<BinaryQueue>},
    };
}

// Growth of the mapped queue's lookups and removals with size.

std::int64_t g_comparisons = 0;

/// EntryOrder that counts its calls: the size-independent measure of a removal's work.
struct CountingEntryOrder {
    int operator()(const Entry& a, const Entry& b) const {
        ++g_comparisons;
        return EntryOrder{}(a, b);
    }
};

using CountingMappedQueue = MappedBinaryPriorityQueue<Entry, CountingEntryOrder, EntryHash>;

std::vector<Entry> RandomEntries(int size, std::mt19937& random) {
    std::uniform_real_distribution<double> priorities(0, 1);
    std::vector<Entry> entries(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) entries[static_cast<std::size_t>(i)] = {priorities(random), i};
    return entries;
}

void MappedContains(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    const std::vector<Entry> entries = RandomEntries(size, random);
    MappedQueue queue(size, EntryOrder{});
    for (const Entry& entry : entries) queue.Enqueue(entry);
    std::uniform_int_distribution<int> pick(0, size - 1);
    std::vector<Entry> probes(4096);
    for (Entry& probe : probes) probe = entries[static_cast<std::size_t>(pick(random))];
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.Contains(probes[next]));
        next = (next + 1) & 4095;
    }
}

void BinaryContains(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    const std::vector<Entry> entries = RandomEntries(size, random);
    BinaryQueue queue(size, EntryOrder{});
    for (const Entry& entry : entries) queue.Enqueue(entry);
    std::uniform_int_distribution<int> pick(0, size - 1);
    std::vector<Entry> probes(4096);
    for (Entry& probe : probes) probe = entries[static_cast<std::size_t>(pick(random))];
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.Contains(probes[next]));
        next = (next + 1) & 4095;
    }
}

/// Removes a tenth of the queue (timed: random elements, or the front, the worst case), then puts
/// them back (not timed).
void MappedRemove(benchmark::State& state, bool front) {
    const int size = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    std::vector<Entry> entries = RandomEntries(size, random);
    CountingMappedQueue queue(size, CountingEntryOrder{});
    for (const Entry& entry : entries) queue.Enqueue(entry);
    const int batch = size / 10;
    std::vector<Entry> removed(static_cast<std::size_t>(batch));
    std::int64_t comparisons = 0;
    std::int64_t removals = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(entries.begin(), entries.end(), random);
        state.ResumeTiming();
        const std::int64_t before = g_comparisons;
        for (int i = 0; i < batch; ++i) {
            Entry& entry = removed[static_cast<std::size_t>(i)];
            entry = front ? queue.Peek() : entries[static_cast<std::size_t>(i)];
            benchmark::DoNotOptimize(queue.Remove(entry));
        }
        comparisons += g_comparisons - before;
        removals += batch;
        state.PauseTiming();
        for (const Entry& entry : removed) queue.Enqueue(entry);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(removals);
    state.counters["compares/remove"] = static_cast<double>(comparisons) / static_cast<double>(removals);
}

/// Collects each benchmark's CPU time per iteration over the rounds, and prints as the console does.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) _failed.push_back(run.run_name.function_name);
            _times[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool Failed() const { return !_failed.empty(); }

    double Median(const std::string& name) const {
        const auto found = _times.find(name);
        if (found == _times.end() || found->second.empty()) return 0;
        std::vector<double> times = found->second;
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
        return times[times.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> _times;
    std::vector<std::string> _failed;
};

struct Goal {
    const char* Name;
    std::string Queue;
    std::string Baseline;
    double Limit; // 0: shown without a goal
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<MixRow> rows = MixRows();
    for (int round = 0; round < ROUNDS; ++round) {
        for (const MixRow& row : rows) {
            benchmark::RegisterBenchmark(row.Name.c_str(), Replay, row.Mix, row.Run)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(MIN_TIME);
        }
    }
    for (const char* name : {"growth/Mapped.Contains", "growth/Binary.Contains(scan)"}) {
        auto* bench = benchmark::RegisterBenchmark(name, name[7] == 'M' ? MappedContains : BinaryContains);
        bench->Arg(1000)->Arg(10000)->Arg(100000)->MinTime(MIN_TIME);
    }
    benchmark::RegisterBenchmark("growth/Mapped.Remove(random)", MappedRemove, false)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->MinTime(MIN_TIME);
    benchmark::RegisterBenchmark("growth/Mapped.Remove(front)", MappedRemove, true)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->MinTime(MIN_TIME);

    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string plain = "plain/" + std::to_string(QUEUE_SIZE) + "/";
    const std::string small = "plain/" + std::to_string(SMALL_SIZE) + "/";
    const std::string update = "update/" + std::to_string(QUEUE_SIZE) + "/";
    const std::string lazy = update + "std::priority_queue(lazy deletion)";
    const std::vector<Goal> goals = {
        {"binary_vs_std_priority_queue", plain + "Binary", plain + "std::priority_queue", 1.1},
        {"mapped_vs_std_priority_queue", plain + "Mapped", plain + "std::priority_queue", 1.3},
        {"mapped_updates_vs_std_lazy_deletion", update + "Mapped", lazy, 1.5},
        {"fibonacci_updates_vs_std_lazy_deletion", update + "Fibonacci", lazy, 2.0},
        {"fibonacci_vs_std_priority_queue", plain + "Fibonacci", plain + "std::priority_queue", 2.0},
        {"small_binary_vs_std_priority_queue", small + "Binary", small + "std::priority_queue", 0},
        {"small_mapped_vs_std_priority_queue", small + "Mapped", small + "std::priority_queue", 0},
        {"small_fibonacci_vs_std_priority_queue", small + "Fibonacci", small + "std::priority_queue", 0},
        {"binary_std_function_vs_std_priority_queue", plain + "Binary(std::function)", plain + "std::priority_queue",
         0},
        {"mapped_std_function_vs_std_priority_queue", plain + "Mapped(std::function)", plain + "std::priority_queue",
         0},
        {"fibonacci_std_function_vs_std_priority_queue", plain + "Fibonacci(std::function)",
         plain + "std::priority_queue", 0},
        {"mapped_updates_vs_std_set", update + "Mapped", update + "std::set", 0},
        {"binary_scanning_updates_vs_std_lazy_deletion", update + "Binary(scanning Remove)", lazy, 0},
    };
    std::printf("\nMedian CPU time per replay over %d interleaved rounds (%d ops after %d initial entries; the\n"
                "small plain mix keeps about %d entries)\n",
                ROUNDS, OP_COUNT, QUEUE_SIZE, SMALL_SIZE);
    std::printf("%-48s %10s %10s %8s\n", "ratio", "queue ms", "base ms", "ratio");
    for (const Goal& goal : goals) {
        const double queue = reporter.Median(goal.Queue);
        const double base = reporter.Median(goal.Baseline);
        std::printf("%-48s %10.2f %10.2f %7.2fx%s\n", goal.Name, queue, base, queue / base,
                    goal.Limit == 0 ? "  (shown, no goal)" : "");
    }
    if (reporter.Failed()) {
        std::printf("a queue served the wrong entries\n");
        return 1;
    }
    std::printf("\n");
    for (const Goal& goal : goals) {
        if (goal.Limit == 0) continue;
        std::printf("RATIO %s %.3f goal <= %.1f\n", goal.Name,
                    reporter.Median(goal.Queue) / reporter.Median(goal.Baseline), goal.Limit);
    }
    return 0;
}
