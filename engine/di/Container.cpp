/*
 * Runs one dependency injection scope: it creates registered objects on demand, keeps one instance
 * per registration, drives their lifecycle calls and disposes them. A lookup tries the scope's own
 * registrations and then climbs to the parent; the scope that holds the registration creates and
 * keeps the instance. The build initializes members at once and leaves start calls to one-shot
 * frame hooks, and tick hooks are added only after the Start calls. Exceptions from lifecycle
 * calls are logged so that the next member still runs, whereas errors in resolving or constructing
 * reach the caller.
 */
#include "engine/di/Container.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Reflection.h"

#include <algorithm>

namespace Engine::Di {
namespace {

// Each scope adds its depth to the schedule's order, so the project scope runs before the scene scope.
constexpr HookSlot START = Schedule::At(FramePhase::DelayedStart, Runner::ScopeStart);
constexpr HookSlot ASYNC_START = Schedule::At(FramePhase::DelayedStart, Runner::ScopeAsyncStart);
constexpr HookSlot POST_START = Schedule::At(FramePhase::DelayedStart, Runner::ScopePostStart);

/// Registrations whose constructors are running, outermost first (shared by all scopes).
std::vector<const Registration*>& CreationStack() {
    // Kept per thread, so a chain names only constructors running on the calling thread.
    thread_local std::vector<const Registration*> stack;
    return stack;
}

// For a stack of A, B, C and from = 1 this gives "B -> C".
std::string Chain(const std::vector<const Registration*>& stack, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < stack.size(); ++i) {
        if (!text.empty()) text += " -> ";
        text += stack[i]->ImplementationName;
    }
    return text;
}

/// Pushes a registration on the creation stack and marks it as being created, for one constructor call.
class CreationGuard {
public:
    explicit CreationGuard(Registration& registration) : _registration(registration) {
        _registration.Creating = true;
        CreationStack().push_back(&registration);
    }
    // Runs even when the constructor throws, so a later resolve can try again instead of reporting
    // a cycle.
    ~CreationGuard() {
        _registration.Creating = false;
        CreationStack().pop_back();
    }
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

private:
    Registration& _registration;
};

template <class Action>
void Guarded(const std::string& where, Action action) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::Exception(e, where);
    } catch (...) {
        Log::Error("Unknown exception in " + where);
    }
}

} // namespace

Container::Container(std::shared_ptr<Container> parent, std::vector<std::unique_ptr<Registration>> registrations)
    : _parent(std::move(parent)), _depth(_parent ? _parent->_depth + 1 : 0), _registrations(std::move(registrations)) {
    // A registration without services is offered under its own class. Each service list keeps
    // registration order, which FindOwn and ResolveAllOfType rely on. The raw pointers stay valid
    // because _registrations owns the objects for the container's whole life.
    for (auto& registration : _registrations) {
        if (registration->Services.empty())
            registration->AddService(registration->ImplementationType, registration->SelfCaster);
        for (auto& service : registration->Services) _byService[service.first].push_back(registration.get());
    }
}

// A scope that is dropped without an explicit Dispose still disposes its instances.
Container::~Container() { Dispose(); }

// ---- build ----

void Container::RunBuildSteps(const std::vector<Detail::BuildStep>& steps) {
    for (auto& step : steps) {
        // A step may dispose the scope, in which case the remaining steps are skipped.
        if (_disposed) return;
        if (step.IsDispatch) DispatchPhases();
        else Guarded("Build callback", [&] { step.Callback(*this); });
    }
}

void Container::DispatchPhases() {
    // The whole group is constructed before its first Initialize call, and those calls finish
    // before the post-initialize group is collected.
    auto initializables = CreateMembers<IInitializable>();
    CallEach(initializables, "Initialize", [](IInitializable& m) { m.Initialize(); });
    auto postInitializables = CreateMembers<IPostInitializable>();
    CallEach(postInitializables, "PostInitialize", [](IPostInitializable& m) { m.PostInitialize(); });

    // Members of the later phases are constructed now and only their calls wait, so a failing
    // constructor shows up during the build rather than in the middle of a frame.
    _startables = CreateMembers<IStartable>();
    _postStartables = CreateMembers<IPostStartable>();
    _fixedTickables = CreateMembers<IFixedTickable>();
    _postFixedTickables = CreateMembers<IPostFixedTickable>();
    _tickables = CreateMembers<ITickable>();
    _postTickables = CreateMembers<IPostTickable>();
    _lateTickables = CreateMembers<ILateTickable>();
    _postLateTickables = CreateMembers<IPostLateTickable>();
    _asyncStartables = CreateMembers<IAsyncStartable>();

    ScheduleDelayedStart();
}

template <class I>
Container::Members<I> Container::CreateMembers() {
    Members<I> members;
    for (auto& registration : _registrations) {
        // Only this scope's registrations are considered; a parent's members are driven by the
        // parent and would otherwise be called twice.
        if (!registration->IsRegisteredAs(typeid(I))) continue;
        auto target = std::static_pointer_cast<I>(registration->CastTo(typeid(I), GetOrCreate(*registration)));
        members.push_back({std::move(target), &registration->ImplementationName});
    }
    return members;
}

template <class I, class Call>
void Container::CallEach(Members<I>& members, const char* phase, Call call) {
    // By index: a member may dispose the scope, which empties the list.
    for (std::size_t i = 0; i < members.size() && !_disposed; ++i) {
        // The copied pointer keeps the member alive if its own call disposes the scope and empties
        // the list. The name belongs to the registration, which disposal leaves in place.
        auto target = members[i].Target;
        const std::string* name = members[i].Name;
        Guarded(*name + "." + phase, [&] { call(*target); });
    }
}

// ---- frame loop ----

void Container::ScheduleDelayedStart() {
    // Added even when there are no startables, because this hook also arms the ticks. Adding the
    // depth makes a root scope (depth 0) start before its child (depth 1).
    AddOneShotHook(START.Phase, START.Order + _depth, [](Container& self) {
        self.CallEach(self._startables, "Start", [](IStartable& m) { m.Start(); });
        self._startables.clear();
        // A Start call may have disposed the scope, and hooks added after that would not be
        // removed by Dispose.
        if (!self._disposed) self.ArmTicks();
    });
    if (!_asyncStartables.empty())
        AddOneShotHook(ASYNC_START.Phase, ASYNC_START.Order + _depth, [](Container& self) {
            auto token = self.Token();
            self.CallEach(self._asyncStartables, "StartAsync", [&](IAsyncStartable& m) { m.StartAsync(token); });
            self._asyncStartables.clear();
        });
    if (!_postStartables.empty())
        AddOneShotHook(POST_START.Phase, POST_START.Order + _depth, [](Container& self) {
            self.CallEach(self._postStartables, "PostStart", [](IPostStartable& m) { m.PostStart(); });
            self._postStartables.clear();
        });
}

void Container::ArmTicks() {
    AddTickHook(FramePhase::FixedTick, _fixedTickables, "FixedTick", &IFixedTickable::FixedTick);
    AddTickHook(FramePhase::PostFixedTick, _postFixedTickables, "PostFixedTick", &IPostFixedTickable::PostFixedTick);
    AddTickHook(FramePhase::Tick, _tickables, "Tick", &ITickable::Tick);
    AddTickHook(FramePhase::PostTick, _postTickables, "PostTick", &IPostTickable::PostTick);
    AddTickHook(FramePhase::LateTick, _lateTickables, "LateTick", &ILateTickable::LateTick);
    AddTickHook(FramePhase::PostLateTick, _postLateTickables, "PostLateTick", &IPostLateTickable::PostLateTick);
}

template <class I>
void Container::AddTickHook(FramePhase phase, Members<I>& members, const char* name, void (I::*method)()) {
    if (members.empty()) return;
    // A weak pointer keeps the hook from holding the scope alive. The captured reference to the
    // member list is used only while the lock succeeds, when the container that holds the list
    // still exists. The container must be owned by a shared_ptr for this to work.
    std::weak_ptr<Container> weak = weak_from_this();
    _hookIds.push_back(PhaseHooks::Add(
        phase, Schedule::Order(phase, Runner::ScopeTicks) + _depth,
        [weak, &members, name, method] {
            // Held for the call: a member may release the last owner of the scope.
            if (auto self = weak.lock()) self->CallEach(members, name, [method](I& m) { (m.*method)(); });
        },
        std::string("Di scope ") + name));
}

void Container::AddOneShotHook(FramePhase phase, int order, std::function<void(Container&)> run) {
    std::weak_ptr<Container> weak = weak_from_this();
    // The id is known only after Add returns, yet the callback needs it to remove itself, so both
    // share this cell.
    auto id = std::make_shared<int>(0);
    *id = PhaseHooks::Add(
        phase, order,
        [weak, id, run = std::move(run)] {
            auto self = weak.lock();
            if (!self) return;
            // Removing the hook before the work keeps it to a single run, whatever that work does
            // to the scope.
            self->RemoveHook(*id);
            run(*self);
        },
        std::string("Di scope ") + ToString(phase));
    _hookIds.push_back(*id);
}

void Container::RemoveHook(int id) {
    PhaseHooks::Remove(id);
    std::erase(_hookIds, id);
}

// ---- resolution ----

Registration* Container::FindOwn(std::type_index type) const {
    auto it = _byService.find(type);
    // The last registration wins: if A and then B are registered for one service, Resolve gives B
    // while ResolveAllOfType gives A and B.
    return it == _byService.end() ? nullptr : it->second.back();
}

std::shared_ptr<void> Container::ResolveType(const std::type_info& type, bool required) {
    if (_disposed) throw InvalidOperationException("Cannot resolve '" + TypeName(type) + "': the scope is disposed.");
    // This pointer owns nothing, so an object that stores its resolver does not form an ownership
    // cycle with the scope. It must not be used after the scope is gone.
    if (type == typeid(IObjectResolver))
        return std::shared_ptr<IObjectResolver>(std::shared_ptr<IObjectResolver>(),
                                                static_cast<IObjectResolver*>(this));
    if (auto* registration = FindOwn(type)) return registration->CastTo(type, GetOrCreate(*registration));
    // A registration found in the parent is created with the parent as resolver, so its
    // dependencies never come from the child. Only the root reports a failed lookup, either by
    // null or by an exception.
    if (_parent) return _parent->ResolveType(type, required);
    if (!required) return nullptr;
    const auto& stack = CreationStack();
    std::string message = "No registration for type '" + TypeName(type) + "'";
    if (!stack.empty()) message += " (needed while creating " + Chain(stack, 0) + ")";
    throw InvalidOperationException(message + ".");
}

std::vector<std::shared_ptr<void>> Container::ResolveAllOfType(const std::type_info& type) {
    if (_disposed) throw InvalidOperationException("Cannot resolve '" + TypeName(type) + "': the scope is disposed.");
    std::vector<std::shared_ptr<void>> result;
    // Unlike ResolveType this does not climb to the parent; a type registered only there gives an
    // empty list.
    auto it = _byService.find(type);
    if (it == _byService.end()) return result;
    // Copied: creating one may not change the list, but keep the loop independent of the map.
    auto registrations = it->second;
    for (auto* registration : registrations) result.push_back(registration->CastTo(type, GetOrCreate(*registration)));
    return result;
}

std::shared_ptr<void> Container::GetOrCreate(Registration& registration) {
    // All services of one registration share this instance.
    if (registration.Instance) return registration.Instance;
    auto& stack = CreationStack();
    if (registration.Creating) {
        // The chain starts at the repeated entry: with A, B, C under construction, asking for B
        // reports "B -> C -> B" and leaves out A.
        auto first = std::find(stack.begin(), stack.end(), &registration);
        auto from = static_cast<std::size_t>(first - stack.begin());
        throw InvalidOperationException("Circular dependency: " + Chain(stack, from) + " -> " +
                                        registration.ImplementationName + ".");
    }
    std::shared_ptr<void> instance;
    {
        // The guard ends before the instance is stored. If Create throws, neither Instance nor
        // _created changes.
        CreationGuard guard(registration);
        instance = registration.Create(*this, registration);
    }
    registration.Instance = instance;
    // Added after construction, so dependencies resolved by the constructor come first. If A needs
    // B, the order is B, A, and disposal in reverse handles A while B is still usable.
    _created.push_back(&registration);
    return instance;
}

void Container::Inject(IInjectable& target) {
    if (_disposed) throw InvalidOperationException("Cannot inject from a disposed scope.");
    target.Inject(*this);
}

std::shared_ptr<Container> Container::CreateScope(std::function<void(ContainerBuilder&)> configure) {
    ContainerBuilder builder(shared_from_this());
    // An empty function is allowed and gives a scope with no registrations of its own from here.
    if (configure) configure(builder);
    return builder.Build();
}

void Container::AddChild(const std::shared_ptr<Container>& child) {
    // Children are held weakly because each child owns its parent; strong pointers both ways would
    // keep both alive forever. Expired entries are dropped here so the list does not grow with
    // every scope created.
    std::erase_if(_children, [](const std::weak_ptr<Container>& c) { return c.expired(); });
    _children.push_back(child);
}

// ---- disposal ----

void Container::Dispose() {
    if (_disposed) return;
    // Set before anything else, so a nested Dispose returns at once, running CallEach loops stop
    // and new resolves throw.
    _disposed = true;
    for (int id : _hookIds) PhaseHooks::Remove(id);
    _hookIds.clear();
    _lifetime.Cancel();
    // Children go first, newest to oldest, because their objects may still use instances of this
    // scope. Moving the list out keeps the loop independent of the member.
    auto children = std::move(_children);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto child = it->lock()) child->Dispose();
    DisposeSingletons();
}

void Container::DisposeSingletons() {
    auto created = std::move(_created);
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        Registration& registration = **it;
        // Instances that are not owned or have no conversion to IDisposable get no Dispose call,
        // but their references are still dropped below.
        if (!registration.Owned || !registration.ToDisposable || !registration.Instance) continue;
        auto disposable = std::static_pointer_cast<IDisposable>(registration.ToDisposable(registration.Instance));
        Guarded(registration.ImplementationName + ".Dispose", [&] { disposable->Dispose(); });
    }
    // The phase lists and registrations hold shared references. They are released only after the
    // Dispose calls, so one object can still reach another while it shuts down.
    _startables.clear();
    _postStartables.clear();
    _fixedTickables.clear();
    _postFixedTickables.clear();
    _tickables.clear();
    _postTickables.clear();
    _lateTickables.clear();
    _postLateTickables.clear();
    _asyncStartables.clear();
    for (auto& registration : _registrations) registration->Instance.reset();
}

} // namespace Engine::Di
