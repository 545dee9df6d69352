#pragma once
// A built dependency-injection scope: its singletons, its child scopes and its life-cycle phases.
//
// Build. The build callbacks run in registration order. The phase dispatch is one of them: it sits
// at the scope's first RegisterEntryPoint call or, when there is none, after every other registration.
// The dispatch, in this order:
//   1. creates the initialise members (registration order), then calls Initialize on each;
//   2. creates the post-initialise members, then calls PostInitialize on each;
//   3. creates the members of start, post-start, physics-step tick, post-physics-step tick,
//      per-frame tick, post-per-frame tick, late tick, post-late tick and async start, phase by
//      phase, each in registration order;
//   4. schedules the rest on the frame loop (PhaseHooks).
// A member's dependencies are created when its constructor needs them, before it. A build callback
// that throws is logged and the next one runs; a phase member that cannot be created makes Build
// throw (the half-built scope is disposed).
//
// Frame loop. In the first frame after the build, at FramePhase::DelayedStart (negative orders, so
// before the components' first-frame calls): Start at order -300 + depth, StartAsync at -200 + depth,
// PostStart at -100 + depth, so every scope's Start runs before any scope's StartAsync, and a parent's
// before its child's. The Start step also arms the ticks, which from then on run at their frame
// phases (FixedTick, PostFixedTick, Tick, PostTick, LateTick, PostLateTick) with order = depth.
// A scope calls only its own members, never a parent's. Each call runs inside an exception boundary
// that logs and continues with the next member.
//
// Disposal removes the scope's hooks (pending start calls included), cancels Token(), disposes the
// child scopes, then calls Dispose on the IDisposable singletons the scope created, in reverse order
// of creation (instances registered from outside are not disposed).
#include "engine/core/Cancellation.h"
#include "engine/core/FramePhase.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Phases.h"
#include "engine/di/Registration.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine::Di {

class Container final : public IObjectResolver, public std::enable_shared_from_this<Container> {
public:
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    std::shared_ptr<void> ResolveType(const std::type_info& type, bool required) override;
    std::vector<std::shared_ptr<void>> ResolveAllOfType(const std::type_info& type) override;
    void Inject(IInjectable& target) override;
    std::shared_ptr<Container> CreateScope(std::function<void(ContainerBuilder&)> configure) override;

    /// Ends the scope (see the file comment); later calls do nothing.
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    /// 0 for a root scope, the parent's depth + 1 for a child.
    int Depth() const { return _depth; }
    /// The scope this one falls back to; null for a root scope.
    const std::shared_ptr<Container>& Parent() const { return _parent; }
    /// Cancelled when the scope is disposed; the async-start members receive it.
    CancellationToken Token() const { return _lifetime.Token(); }

private:
    friend class ContainerBuilder;

    template <class I>
    struct Member {
        std::shared_ptr<I> Target;
        const std::string* Name;
    };
    template <class I>
    using Members = std::vector<Member<I>>;

    Container(std::shared_ptr<Container> parent, std::vector<std::unique_ptr<Registration>> registrations);

    void RunBuildSteps(const std::vector<Detail::BuildStep>& steps);
    void DispatchPhases();
    template <class I>
    Members<I> CreateMembers();
    template <class I, class Call>
    void CallEach(Members<I>& members, const char* phase, Call call);

    void ScheduleDelayedStart();
    void ArmTicks();
    template <class I>
    void AddTickHook(FramePhase phase, Members<I>& members, const char* name, void (I::*method)());
    void AddOneShotHook(FramePhase phase, int order, std::function<void(Container&)> run);
    void RemoveHook(int id);

    Registration* FindOwn(std::type_index type) const;
    std::shared_ptr<void> GetOrCreate(Registration& registration);
    void AddChild(const std::shared_ptr<Container>& child);
    void DisposeSingletons();

    std::shared_ptr<Container> _parent;
    int _depth = 0;
    std::vector<std::unique_ptr<Registration>> _registrations;
    std::unordered_map<std::type_index, std::vector<Registration*>> _byService;
    /// Singletons this scope made, in order of creation (completed constructors).
    std::vector<Registration*> _created;
    std::vector<std::weak_ptr<Container>> _children;
    std::vector<int> _hookIds;
    CancellationSource _lifetime;
    bool _disposed = false;

    Members<IStartable> _startables;
    Members<IPostStartable> _postStartables;
    Members<IFixedTickable> _fixedTickables;
    Members<IPostFixedTickable> _postFixedTickables;
    Members<ITickable> _tickables;
    Members<IPostTickable> _postTickables;
    Members<ILateTickable> _lateTickables;
    Members<IPostLateTickable> _postLateTickables;
    Members<IAsyncStartable> _asyncStartables;
};

} // namespace Engine::Di
