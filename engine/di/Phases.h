#pragma once
// The life-cycle phases a scope drives. A registered class takes part in a phase by being
// registered under that phase's interface (`AsImplementedInterfaces()` does it for every phase
// the class lists in `Implements`). See Container.h for when each phase runs.
#include "engine/core/Cancellation.h"

namespace Engine::Di {

/// Called while the scope is built, after every initialise member was created.
struct IInitializable {
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

/// Called while the scope is built, right after the initialise phase.
struct IPostInitializable {
    virtual ~IPostInitializable() = default;
    virtual void PostInitialize() = 0;
};

/// Called once in the first frame after the build, at the delayed-start step.
struct IStartable {
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

/// Called once after the start phase of that frame. The implementor starts its own routine and
/// returns; the container does not wait for it. `cancellation` ends when the scope is disposed.
struct IAsyncStartable {
    virtual ~IAsyncStartable() = default;
    virtual void StartAsync(CancellationToken cancellation) = 0;
};

/// Called once after the async-start calls of that frame.
struct IPostStartable {
    virtual ~IPostStartable() = default;
    virtual void PostStart() = 0;
};

/// Called each physics step, before the components' physics-step callbacks.
struct IFixedTickable {
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

/// Called each physics step, after the components' physics-step callbacks.
struct IPostFixedTickable {
    virtual ~IPostFixedTickable() = default;
    virtual void PostFixedTick() = 0;
};

/// Called each frame, before the components' per-frame callbacks.
struct ITickable {
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// Called each frame, after the components' per-frame callbacks.
struct IPostTickable {
    virtual ~IPostTickable() = default;
    virtual void PostTick() = 0;
};

/// Called each frame, before the components' late callbacks.
struct ILateTickable {
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

/// Called each frame, after the components' late callbacks.
struct IPostLateTickable {
    virtual ~IPostLateTickable() = default;
    virtual void PostLateTick() = 0;
};

/// Called when the scope that created the singleton is disposed, in reverse order of creation.
struct IDisposable {
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Engine::Di
