#include "engine/async/Scheduler.h"

#include "engine/async/ExceptionBoundary.h"
#include "engine/async/MainThread.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Errors.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace Engine::Async {
namespace Detail {

struct WaitEntry {
    FramePhase phase;
    // The phase's run count when scheduled; the entry is first checked in a later run.
    std::uint64_t scheduledRun;
    Scheduler::Condition ready;
    Scheduler::Resume resume;
    bool done = false;
};

} // namespace Detail

namespace {

using EntryList = std::vector<std::shared_ptr<Detail::WaitEntry>>;

constexpr std::size_t PHASE_COUNT = static_cast<std::size_t>(FramePhase::Count);

struct SchedulerState {
    std::array<EntryList, PHASE_COUNT> phases;
    // Runs started per phase, counted by a hook that runs before everything else in the phase
    // (or by RunPhase itself when that hook did not run, as with PhaseHooks::RunAfter alone).
    std::array<std::uint64_t, PHASE_COUNT> runs{};
    std::array<bool, PHASE_COUNT> started{};
    std::vector<int> hookIds;
    bool installed = false;

    // Waits still pending when the context goes are canceled, so their coroutines unwind.
    void Teardown() { Scheduler::Uninstall(); }
};

SchedulerState& State() { return EngineContext::Current().Get<SchedulerState>(); }

EntryList& ListOf(FramePhase phase) { return State().phases[static_cast<std::size_t>(phase)]; }

void StartRun(FramePhase phase) {
    auto& s = State();
    const auto i = static_cast<std::size_t>(phase);
    ++s.runs[i];
    s.started[i] = true;
}

void Remove(const Detail::WaitEntry* entry) {
    std::erase_if(ListOf(entry->phase), [entry](const auto& e) { return e.get() == entry; });
}

// Marks the entry done and calls its callback once, inside the boundary.
void Complete(Detail::WaitEntry& entry, std::exception_ptr error) {
    entry.done = true;
    auto resume = std::move(entry.resume);
    entry.resume = nullptr;
    entry.ready = nullptr;
    if (resume) Guard([&] { resume(std::move(error)); }, "async continuation");
}

} // namespace

void WaitHandle::Cancel() {
    auto entry = _entry.lock();
    _entry.reset();
    if (!entry || entry->done) return;
    entry->done = true;
    Remove(entry.get());
    // Callbacks are released after the entry left the list, so their destructors may schedule freely.
    entry->resume = nullptr;
    entry->ready = nullptr;
}

bool WaitHandle::IsPending() const {
    auto entry = _entry.lock();
    return entry && !entry->done;
}

void Scheduler::Install() {
    auto& s = State();
    for (int id : s.hookIds) PhaseHooks::Remove(id);
    s.hookIds.clear();
    for (int i = 0; i < static_cast<int>(FramePhase::Count); ++i) {
        const auto phase = static_cast<FramePhase>(i);
        s.hookIds.push_back(PhaseHooks::Add(
            phase, Schedule::Order(phase, Runner::WaitsPhaseStart), [phase] { StartRun(phase); }, "async scheduler"));
        s.hookIds.push_back(PhaseHooks::Add(
            phase, Schedule::Order(phase, Runner::Waits), [phase] { RunPhase(phase); }, "async scheduler"));
    }
    s.installed = true;
    MainThread::SetMainThread();
}

void Scheduler::Uninstall() {
    auto& s = State();
    for (int id : s.hookIds) PhaseHooks::Remove(id);
    s.hookIds.clear();
    s.installed = false;
    // Waits that a canceled continuation schedules again are canceled in the next round; a bounded number
    // of rounds keeps a coroutine that retries forever from hanging the caller.
    const auto canceled = std::make_exception_ptr(OperationCanceledException());
    for (int round = 0; round < 16 && PendingCount() > 0; ++round) {
        for (auto& list : s.phases) {
            auto entries = std::move(list);
            list.clear();
            for (auto& entry : entries)
                if (!entry->done) Complete(*entry, canceled);
        }
    }
    for (auto& list : s.phases) list.clear();
}

bool Scheduler::IsInstalled() { return State().installed; }

WaitHandle Scheduler::Schedule(FramePhase phase, Condition ready, Resume resume) {
    if (phase >= FramePhase::Count) throw ArgumentOutOfRangeException("phase", ToString(phase));
    auto entry = std::make_shared<Detail::WaitEntry>();
    entry->phase = phase;
    entry->scheduledRun = State().runs[static_cast<std::size_t>(phase)];
    entry->ready = ready ? std::move(ready) : NextRun();
    entry->resume = std::move(resume);
    ListOf(phase).push_back(entry);
    return WaitHandle(entry);
}

Scheduler::Condition Scheduler::NextRun() {
    return [] { return true; };
}

Scheduler::Condition Scheduler::FrameReached(std::int64_t frame) {
    return [frame] { return Time::FrameCount() >= frame; };
}

Scheduler::Condition Scheduler::AfterSeconds(double seconds, TimeKind kind) {
    const auto startFrame = Time::FrameCount();
    const bool game = kind == TimeKind::Game;
    const double start = game ? Time::GameTime() : Time::UnscaledTime();
    return [startFrame, game, start, seconds] {
        if (Time::FrameCount() <= startFrame) return false;
        const double elapsed = (game ? Time::GameTime() : Time::UnscaledTime()) - start;
        return elapsed >= seconds - 1e-6;
    };
}

std::size_t Scheduler::PendingCount() {
    std::size_t count = 0;
    for (auto& list : State().phases)
        count += static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](auto& e) { return !e->done; }));
    return count;
}

void Scheduler::RunPhase(FramePhase phase) {
    auto& s = State();
    const auto index = static_cast<std::size_t>(phase);
    if (!s.started[index]) ++s.runs[index];
    s.started[index] = false;
    if (phase == FramePhase::FrameStart) MainThread::Drain();
    auto& list = ListOf(phase);
    if (list.empty()) return;
    // Waits scheduled during this run (by the continuations below or earlier in the phase) wait for the next.
    const EntryList snapshot = list;
    const auto run = s.runs[index];
    for (const auto& entry : snapshot) {
        if (entry->done || entry->scheduledRun >= run) continue;
        std::exception_ptr error;
        bool ready = false;
        try {
            ready = entry->ready();
        } catch (...) {
            error = std::current_exception();
            ready = true;
        }
        if (ready && !entry->done) Complete(*entry, std::move(error));
    }
    std::erase_if(ListOf(phase), [](const auto& e) { return e->done; });
}

} // namespace Engine::Async
