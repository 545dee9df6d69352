/*
 * Keeps, for the current engine context, one list of callbacks per frame phase sorted by order,
 * and runs a phase's whole list or just its negative or non-negative orders. Adding and removing
 * keep three things in step: the phase lists, the set of live ids and a process-wide count. A run
 * works on a copy of the list, so callbacks can add or remove hooks while it goes on.
 */
#include "engine/core/PhaseHooks.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <memory>
#include <unordered_set>

namespace Engine {
namespace {

struct Hook {
    int id;
    int order;
    std::function<void()> callback;
    std::string label;
    bool removed = false;
};

/// Hooks installed over every context, for leak checks.
std::atomic<std::size_t> g_processHooks{0};

// Shared, so a run holds the hooks it is calling even when one of them removes itself or another.
using HookPtr = std::shared_ptr<Hook>;

struct HookState {
    std::array<std::vector<HookPtr>, static_cast<std::size_t>(FramePhase::Count)> phases;
    // The installed ids, so that the facilities' per-call EnsureAdded costs one lookup.
    std::unordered_set<int> live;
    // Not reset by Clear, so an id kept from before a Clear does not match a later hook and
    // EnsureAdded installs it again.
    int nextId = 1;

    std::size_t Total() const {
        std::size_t n = 0;
        for (const auto& list : phases) n += list.size();
        return n;
    }
    ~HookState() { g_processHooks -= Total(); }
};

HookState& State() { return EngineContext::Current().Get<HookState>(); }

} // namespace

int PhaseHooks::Add(FramePhase phase, int order, std::function<void()> callback, std::string label) {
    auto& s = State();
    auto& list = s.phases[static_cast<std::size_t>(phase)];
    const int id = s.nextId++;
    // Finds the first hook with a greater order, so equal orders keep the order of adding: a new 0
    // put into -100, 0, 100 lands just before 100.
    auto pos = std::upper_bound(list.begin(), list.end(), order, [](int o, const HookPtr& h) { return o < h->order; });
    list.insert(pos, std::make_shared<Hook>(Hook{id, order, std::move(callback), std::move(label)}));
    s.live.insert(id);
    ++g_processHooks;
    return id;
}

void PhaseHooks::Remove(int id) {
    auto& s = State();
    if (s.live.erase(id) == 0) return;
    for (auto& list : s.phases)
        g_processHooks -= std::erase_if(list, [id](const HookPtr& h) {
            if (h->id != id) return false;
            // The flag outlives the list entry, so a run whose snapshot still holds the hook skips
            // it.
            h->removed = true;
            return true;
        });
}

// Ids start at 1, so 0 can stand for a hook not yet installed.
bool PhaseHooks::Contains(int id) { return id != 0 && State().live.contains(id); }

void PhaseHooks::EnsureAdded(int& id, FramePhase phase, int order, std::function<void()> callback, std::string label) {
    if (Contains(id)) return;
    id = Add(phase, order, std::move(callback), std::move(label));
}

namespace {

void RunRange(FramePhase phase, int minOrder, int maxOrder) {
    // Snapshot: hooks added while running take effect next time.
    const auto& live = State().phases[static_cast<std::size_t>(phase)];
    std::vector<HookPtr> snapshot;
    snapshot.reserve(live.size());
    for (const auto& hook : live)
        if (hook->order >= minOrder && hook->order <= maxOrder) snapshot.push_back(hook);
    for (const auto& hook : snapshot) {
        if (hook->removed) continue; // removed by an earlier one in this run
        try {
            hook->callback();
        } catch (const std::exception& e) {
            Log::Exception(e, hook->label.empty() ? ToString(phase) : hook->label);
        }
    }
}

} // namespace

void PhaseHooks::Run(FramePhase phase) { RunRange(phase, INT_MIN, INT_MAX); }
void PhaseHooks::RunBefore(FramePhase phase) { RunRange(phase, INT_MIN, -1); }
// Takes a snapshot of its own, so a hook of order 0 or more added during RunBefore still runs in
// the same pass of the phase.
void PhaseHooks::RunAfter(FramePhase phase) { RunRange(phase, 0, INT_MAX); }

void PhaseHooks::Clear() {
    auto& s = State();
    // Has to come before the lists are emptied, since Total reads their sizes.
    g_processHooks -= s.Total();
    s.live.clear();
    for (auto& list : s.phases) {
        for (auto& hook : list) hook->removed = true;
        list.clear();
    }
}

std::size_t PhaseHooks::Count() { return State().Total(); }

std::size_t PhaseHooks::ProcessCount() { return g_processHooks.load(); }

std::size_t PhaseHooks::Count(FramePhase phase) { return State().phases[static_cast<std::size_t>(phase)].size(); }

} // namespace Engine
