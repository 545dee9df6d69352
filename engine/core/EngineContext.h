#pragma once
// The engine's run-time state: every facility keeps its state in a slot of the current context, so
// making a context starts the engine from nothing and dropping it leaves nothing behind.
//
// Rules:
// - A context becomes current when it is made and gives the previous one back when it is dropped, so
//   contexts nest (a test's context, then an application started inside it). The static facades
//   (`Time::DeltaTime`, `Physics::Raycast`, `SceneManager::...`) act on the current context.
// - Slots are made on first use, keyed by their state type, so core names no other facility. A state
//   type may give `static constexpr int TEARDOWN_RANK` (see `TeardownRank`); it may give a `Teardown()`
//   member, called while every slot is still alive, just before its destructor.
// - Teardown order: lower rank first; within a rank, reverse order of creation. The scene (rank
//   Objects) goes first, so component destructors still reach the facilities they registered with;
//   the object-handle registry (rank Registry) goes last, after everything that holds an object. A slot
//   made during teardown is dropped in the same pass.
// - Main thread only. Worker threads reach the main thread through `Async::MainThread::Post`.
// - If no context was made, the first use makes a fallback one that lives until the process exits
//   (tools and benchmarks that never make one); the application and every test make their own.
//
// Left process-wide on purpose:
// - filled once from code, the same for every context: type reflection registrations and their
//   "registered" flags, state-behaviour type names, the content validator's check list, the UI's
//   per-type role cache, shader property names, and primitive meshes shared by shape and size
//   (immutable CPU geometry, guarded for worker threads);
// - thread-safe and reached from worker threads: the log (tests capture it per test) and the
//   main-thread queue (workers may post while the process exits; actions still queued when a
//   context that drained it goes are dropped with it);
// - owned by the process, not by the engine: Bullet's global material callbacks (each world saves
//   and restores them), the open SDL window (one per process, held by the application's context),
//   and counters whose values only order things (canvas enable serials, handle generation ranges).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// When a slot is dropped relative to the others.
struct TeardownRank {
    static constexpr int Objects = 0;  ///< scene objects and components
    static constexpr int Facility = 1; ///< everything else (the default)
    static constexpr int Registry = 2; ///< the object-handle registry
};

class EngineContext {
public:
    /// Makes an empty context and makes it current.
    EngineContext();
    /// Drops every slot in teardown order and makes the previous context current again.
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The context the static facades act on.
    static EngineContext& Current() { return _current ? *_current : Fallback(); }
    /// Whether any context (a made one or the fallback) is current.
    static bool HasCurrent() { return _current != nullptr; }
    /// Contexts alive in the process, for leak checks.
    static std::size_t LiveCount();

    /// The state of type T, made on first use.
    template <class T>
    T& Get() {
        const std::size_t id = SlotId<T>();
        if (id < _slots.size() && _slots[id].object) return *static_cast<T*>(_slots[id].object);
        return *static_cast<T*>(Make(id, new T(), &Destroy<T>, &CallTeardown<T>, RankOf<T>()));
    }
    /// The state of type T if it was made, else null.
    template <class T>
    T* Find() const {
        const std::size_t id = SlotId<T>();
        return id < _slots.size() ? static_cast<T*>(_slots[id].object) : nullptr;
    }
    /// Slots made so far and not dropped.
    std::size_t SlotCount() const { return _order.size(); }
    /// Whether the context is being dropped (facilities skip work that would outlive it).
    bool TearingDown() const { return _tearingDown; }

private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
        void (*teardown)(void*) = nullptr;
        int rank = TeardownRank::Facility;
    };

    static std::size_t NextSlotId();
    template <class T>
    static std::size_t SlotId() {
        static const std::size_t id = NextSlotId();
        return id;
    }
    template <class T>
    static constexpr int RankOf() {
        if constexpr (requires { T::TEARDOWN_RANK; }) return T::TEARDOWN_RANK;
        else return TeardownRank::Facility;
    }
    template <class T>
    static void Destroy(void* p) {
        delete static_cast<T*>(p);
    }
    template <class T>
    static void CallTeardown(void* p) {
        if constexpr (requires(T & t) { t.Teardown(); }) static_cast<T*>(p)->Teardown();
    }
    static EngineContext& Fallback();

    void* Make(std::size_t id, void* object, void (*destroy)(void*), void (*teardown)(void*), int rank);
    bool DropNext();

    std::vector<Slot> _slots;        // by slot id
    std::vector<std::size_t> _order; // slot ids in creation order
    EngineContext* _previous = nullptr;
    bool _tearingDown = false;
    static inline EngineContext* _current = nullptr;
};

} // namespace Engine
