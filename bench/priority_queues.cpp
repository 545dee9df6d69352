// Priority queue benchmark, plain steady_clock timing, ratios against std::priority_queue run in the
// same process.
//
// First, a mixed workload: one pre-generated script of enqueues, dequeues, priority updates and
// removals of random live entries, replayed on every queue; each replay's dequeued ids are checked
// against the script. An update always moves an entry toward the front (a lower priority), which is
// what the Fibonacci queue's DecreaseKey allows. How each queue performs an update and a removal:
//   std::priority_queue (baseline)   lazy deletion: an update pushes a fresh entry and a removal only
//                                    marks the id dead; stale entries are skipped when they surface.
//                                    This is the usual way to get updates out of std::priority_queue.
//   BinaryPriorityQueue              Remove(element) + Enqueue(element) (Remove scans, O(n)).
//   MappedBinaryPriorityQueue        Remove(element) + Enqueue(element) (Remove is a hash lookup).
//   FibonacciPriorityQueue           DecreaseKey(handle) and Remove(handle).
//
// Second, the mapped queue's Contains and Remove at 10^3, 10^4 and 10^5 elements, with the binary
// queue's scanning Contains alongside for contrast. Comparison counts per removal show the algorithmic
// cost (worst case, removing the front, follows log n); times show what the memory hierarchy adds.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <queue>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "Plugins/PriorityQueues/BinaryPriorityQueue.h"
#include "Plugins/PriorityQueues/FibonacciPriorityQueue.h"
#include "Plugins/PriorityQueues/MappedBinaryPriorityQueue.h"

using namespace PriorityQueues;

namespace {

using Clock = std::chrono::steady_clock;

volatile std::int64_t g_sink = 0;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Entry {
    double Priority;
    int Id;
};

int CompareEntries(Entry* const& a, Entry* const& b) {
    return a->Priority < b->Priority ? -1 : (a->Priority > b->Priority ? 1 : 0);
}

std::int64_t g_comparisons = 0;

/// The same order, counting its calls: the size-independent measure of a removal's work.
int CountingCompareEntries(Entry* const& a, Entry* const& b) {
    ++g_comparisons;
    return CompareEntries(a, b);
}

enum class OpKind { Enqueue, Dequeue, Update, Remove };

struct Op {
    OpKind Kind;
    int Id;           // the entry enqueued, updated or removed; for a dequeue, the id expected out
    double Priority;  // the new priority of an enqueue or update
};

struct Script {
    int IdCount = 0;
    int InitialCount = 0;
    std::vector<Op> Ops;
    std::int64_t DequeuedIdSum = 0;
};

// Priorities are distinct (the low 20 bits carry the id), so every queue must serve the same ids.
double MakePriority(std::int64_t high, int id) { return static_cast<double>(high) * 1048576.0 + id; }

Script MakeScript(int initialCount, int opCount, std::uint32_t seed) {
    Script script;
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> highs(0, 1 << 30);
    std::uniform_int_distribution<std::int64_t> drops(1, 1 << 20);
    std::uniform_int_distribution<int> kinds(0, 99);
    std::set<std::pair<double, int>> order;
    std::vector<double> priority;
    std::vector<int> live;
    std::vector<int> slot;  // id -> index in live
    const auto add = [&](double p) {
        const int id = static_cast<int>(priority.size());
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
    for (int i = 0; i < initialCount; ++i) add(MakePriority(highs(random), static_cast<int>(priority.size())));
    for (int i = 0; i < opCount; ++i) {
        const int kind = kinds(random);
        if (kind < 40 || live.empty()) {
            add(MakePriority(highs(random), static_cast<int>(priority.size())));
        } else if (kind < 65) {
            const int id = order.begin()->second;
            drop(id);
            script.DequeuedIdSum += id;
            script.Ops.push_back({OpKind::Dequeue, id, 0});
        } else if (kind < 90) {
            const int id = live[std::uniform_int_distribution<int>(0, static_cast<int>(live.size()) - 1)(random)];
            order.erase({priority[id], id});
            const std::int64_t high = static_cast<std::int64_t>(std::floor(priority[id] / 1048576.0)) - drops(random);
            priority[id] = MakePriority(high, id);
            order.insert({priority[id], id});
            script.Ops.push_back({OpKind::Update, id, priority[id]});
        } else {
            const int id = live[std::uniform_int_distribution<int>(0, static_cast<int>(live.size()) - 1)(random)];
            drop(id);
            script.Ops.push_back({OpKind::Remove, id, 0});
        }
    }
    script.IdCount = static_cast<int>(priority.size());
    script.InitialCount = initialCount;
    return script;
}

// Each runner replays the script and returns the sum of the ids it dequeued.
std::int64_t RunStdQueue(const Script& script) {
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    std::vector<double> current(static_cast<std::size_t>(script.IdCount));
    std::vector<char> alive(static_cast<std::size_t>(script.IdCount), 0);
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        switch (op.Kind) {
        case OpKind::Enqueue:
        case OpKind::Update:
            current[op.Id] = op.Priority;
            alive[op.Id] = 1;
            queue.push({op.Priority, op.Id});
            break;
        case OpKind::Dequeue: {
            while (!alive[queue.top().second] || current[queue.top().second] != queue.top().first) queue.pop();
            const int id = queue.top().second;
            queue.pop();
            alive[id] = 0;
            sum += id;
            break;
        }
        case OpKind::Remove:
            alive[op.Id] = 0;
            break;
        }
    }
    return sum;
}

template <class Queue>
std::int64_t RunHeapQueue(const Script& script) {
    std::vector<Entry> entries(static_cast<std::size_t>(script.IdCount));
    Queue queue(CompareEntries);
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        Entry* entry = &entries[static_cast<std::size_t>(op.Id)];
        switch (op.Kind) {
        case OpKind::Enqueue:
            *entry = {op.Priority, op.Id};
            queue.Enqueue(entry);
            break;
        case OpKind::Dequeue:
            sum += queue.Dequeue()->Id;
            break;
        case OpKind::Update:
            queue.Remove(entry);
            entry->Priority = op.Priority;
            queue.Enqueue(entry);
            break;
        case OpKind::Remove:
            queue.Remove(entry);
            break;
        }
    }
    return sum;
}

std::int64_t RunFibonacciQueue(const Script& script) {
    using Queue = FibonacciPriorityQueue<int>;
    Queue queue(PriorityQueueType::Minimum);
    std::vector<Queue::NodeHandle> handles(static_cast<std::size_t>(script.IdCount));
    std::int64_t sum = 0;
    for (const Op& op : script.Ops) {
        switch (op.Kind) {
        case OpKind::Enqueue:
            handles[op.Id] = queue.Enqueue(op.Id, op.Priority);
            break;
        case OpKind::Dequeue:
            sum += queue.Dequeue();
            break;
        case OpKind::Update:
            queue.DecreaseKey(handles[op.Id], op.Priority);
            break;
        case OpKind::Remove:
            queue.Remove(handles[op.Id]);
            break;
        }
    }
    return sum;
}

/// Best of `repeats` timed runs; stops the program when a run serves the wrong entries.
double TimeRuns(const char* name, const Script& script, int repeats,
                const std::function<std::int64_t(const Script&)>& run) {
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        const std::int64_t sum = run(script);
        best = std::min(best, SecondsSince(start));
        if (sum != script.DequeuedIdSum) {
            std::fprintf(stderr, "%s served the wrong entries\n", name);
            std::exit(1);
        }
    }
    return best;
}

void MixedWorkload() {
    const int initialCount = 2000;
    const int opCount = 200000;
    const Script script = MakeScript(initialCount, opCount, 42);
    std::printf("Mixed workload: %d initial entries, then %d ops"
                " (40%% enqueue, 25%% dequeue, 25%% update, 10%% remove); best of 3\n",
                initialCount, opCount);
    std::printf("%-44s %12s %12s %10s\n", "queue", "total ms", "ns / op", "vs std");
    const double ops = static_cast<double>(script.Ops.size());
    struct Row {
        const char* Name;
        std::function<std::int64_t(const Script&)> Run;
    };
    const std::vector<Row> rows = {
        {"std::priority_queue (lazy deletion)", RunStdQueue},
        {"BinaryPriorityQueue (remove + enqueue)", RunHeapQueue<BinaryPriorityQueue<Entry*>>},
        {"MappedBinaryPriorityQueue (remove + enqueue)", RunHeapQueue<MappedBinaryPriorityQueue<Entry*>>},
        {"FibonacciPriorityQueue (DecreaseKey)", RunFibonacciQueue},
    };
    double baseline = 0;
    for (const Row& row : rows) {
        const double seconds = TimeRuns(row.Name, script, 3, row.Run);
        if (baseline == 0) baseline = seconds;
        std::printf("%-44s %12.2f %12.1f %9.2fx\n", row.Name, seconds * 1e3, seconds * 1e9 / ops, seconds / baseline);
    }
}

struct ScalingRow {
    int Size;
    double MappedContainsNs;
    double MappedRemoveNs;
    double MappedRemoveComparisons;
    double MappedRemoveFrontNs;
    double MappedRemoveFrontComparisons;
    double BinaryContainsNs;
};

ScalingRow MeasureSize(int size, std::mt19937& random) {
    std::uniform_real_distribution<double> priorities(0, 1);
    std::vector<Entry> entries(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) entries[static_cast<std::size_t>(i)] = {priorities(random), i};
    MappedBinaryPriorityQueue<Entry*> mapped(size, CountingCompareEntries);
    BinaryPriorityQueue<Entry*> binary(size, CompareEntries);
    for (Entry& entry : entries) {
        mapped.Enqueue(&entry);
        binary.Enqueue(&entry);
    }
    std::uniform_int_distribution<int> pick(0, size - 1);
    ScalingRow row{size, 0, 0, 0, 0, 0, 0};

    const int lookups = 400000;
    std::vector<Entry*> probes(lookups);
    for (Entry*& probe : probes) probe = &entries[static_cast<std::size_t>(pick(random))];
    auto start = Clock::now();
    std::int64_t found = 0;
    for (Entry* probe : probes) found += mapped.Contains(probe);
    row.MappedContainsNs = SecondsSince(start) * 1e9 / lookups;

    const int scans = std::max(20, 20000000 / size);
    start = Clock::now();
    for (int i = 0; i < scans; ++i) found += binary.Contains(probes[static_cast<std::size_t>(i)]);
    row.BinaryContainsNs = SecondsSince(start) * 1e9 / scans;

    // Remove a tenth of the queue at a time (timed), then put those entries back (not timed).
    const int batch = size / 10;
    const int rounds = std::max(3, 200000 / batch);
    std::vector<Entry*> order(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) order[static_cast<std::size_t>(i)] = &entries[static_cast<std::size_t>(i)];
    double removeSeconds = 0;
    std::int64_t removeComparisons = 0;
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        const std::int64_t comparisonsBefore = g_comparisons;
        start = Clock::now();
        for (int i = 0; i < batch; ++i) found += mapped.Remove(order[static_cast<std::size_t>(i)]);
        removeSeconds += SecondsSince(start);
        removeComparisons += g_comparisons - comparisonsBefore;
        for (int i = 0; i < batch; ++i) mapped.Enqueue(order[static_cast<std::size_t>(i)]);
    }
    const double removals = static_cast<double>(rounds) * batch;
    row.MappedRemoveNs = removeSeconds * 1e9 / removals;
    row.MappedRemoveComparisons = static_cast<double>(removeComparisons) / removals;

    // The worst case: removing the front element sinks its replacement through the whole height.
    std::vector<Entry*> removed(static_cast<std::size_t>(batch));
    removeSeconds = 0;
    removeComparisons = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::int64_t comparisonsBefore = g_comparisons;
        start = Clock::now();
        for (Entry*& entry : removed) {
            entry = mapped.Peek();
            found += mapped.Remove(entry);
        }
        removeSeconds += SecondsSince(start);
        removeComparisons += g_comparisons - comparisonsBefore;
        for (Entry* entry : removed) mapped.Enqueue(entry);
    }
    row.MappedRemoveFrontNs = removeSeconds * 1e9 / removals;
    row.MappedRemoveFrontComparisons = static_cast<double>(removeComparisons) / removals;
    g_sink = g_sink + found;
    return row;
}

void Scaling() {
    std::mt19937 random(7);
    std::vector<ScalingRow> rows;
    for (int size : {1000, 10000, 100000}) rows.push_back(MeasureSize(size, random));

    std::printf("\nMapped queue lookups and removals by size (binary queue's scanning Contains for contrast)\n");
    std::printf("%-9s %13s %27s %27s %15s\n", "", "mapped", "mapped Remove(random)", "mapped Remove(front)", "binary");
    std::printf("%-9s %13s %13s %13s %13s %13s %15s\n", "size", "Contains ns", "ns", "compares", "ns", "compares",
                "Contains ns");
    for (const ScalingRow& row : rows)
        std::printf("%-9d %13.1f %13.1f %13.2f %13.1f %13.2f %15.1f\n", row.Size, row.MappedContainsNs,
                    row.MappedRemoveNs, row.MappedRemoveComparisons, row.MappedRemoveFrontNs,
                    row.MappedRemoveFrontComparisons, row.BinaryContainsNs);
    std::printf("ratio between sizes%84s\n", "log n ratio / linear");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ScalingRow& a = rows[i - 1];
        const ScalingRow& b = rows[i];
        const double logRatio = std::log(static_cast<double>(b.Size)) / std::log(static_cast<double>(a.Size));
        char label[32];
        std::snprintf(label, sizeof label, "%dk/%dk", b.Size / 1000, a.Size / 1000);
        std::printf("%-9s %12.2fx %12.2fx %12.2fx %12.2fx %12.2fx %14.2fx   %.2fx / %.0fx\n", label,
                    b.MappedContainsNs / a.MappedContainsNs, b.MappedRemoveNs / a.MappedRemoveNs,
                    b.MappedRemoveComparisons / a.MappedRemoveComparisons,
                    b.MappedRemoveFrontNs / a.MappedRemoveFrontNs,
                    b.MappedRemoveFrontComparisons / a.MappedRemoveFrontComparisons,
                    b.BinaryContainsNs / a.BinaryContainsNs, logRatio, static_cast<double>(b.Size) / a.Size);
    }
    std::printf("Compares per Remove: a random position needs a constant few on average (most positions are near\n"
                "the leaves); the front is the worst case and follows log n. Wall-clock growth beyond that at\n"
                "10^5 is the heap, map and entries outgrowing the CPU caches; a scan (binary Contains) grows by\n"
                "the full 10x.\n");
}

} // namespace

int main() {
    const auto start = Clock::now();
    MixedWorkload();
    Scaling();
    std::printf("\ntotal %.1f s\n", SecondsSince(start));
    return 0;
}
