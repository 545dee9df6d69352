// Registration forms, constructor injection and resolution errors.
#include "DiTestSupport.h"

#include "engine/core/Errors.h"
#include "engine/di/TypeName.h"

#include <functional>

namespace DiTest {
namespace {

// Registers small classes with a container builder, builds scopes and checks what they resolve,
// how constructor arguments are found and which errors come out. The implementations return
// different fixed numbers, such as 1 from FooBar and 10 from OtherFoo, so a value tells which one
// a test was given. A single lookup tries the scope's own registrations and then the parent's,
// while a collection stays within the scope. FooBar also writes to a shared recorder when
// constructed, which lets tests count its instances.
struct IFoo {
    virtual ~IFoo() = default;
    virtual int Foo() const = 0;
};
struct IBar {
    virtual ~IBar() = default;
    virtual int Bar() const = 0;
};
// No test registers this type, so a lookup of it has to fail: Resolve throws and TryResolve
// returns null.
struct IUnregistered {
    virtual ~IUnregistered() = default;
};

/// Implements two interfaces, so each sits at its own offset in the object.
class FooBar : public Di::Implements<IFoo, IBar> {
public:
    // The recorder is a constructor dependency, so a container can create a FooBar itself only if
    // it can supply a Recorder.
    explicit FooBar(std::shared_ptr<Recorder> recorder) { recorder->Add("Ctor:FooBar"); }
    int Foo() const override { return 1; }
    int Bar() const override { return 2; }
    // Belongs to the class and to neither interface, so reading 3 through a resolved FooBar
    // pointer shows that the pointer leads to the right address.
    int Value = 3;
};

class OtherFoo : public Di::Implements<IFoo> {
public:
    int Foo() const override { return 10; }
};

using DiResolve = DiFixture;

TEST_F(DiResolve, OneSingletonUnderEveryInterfaceAndItself) {
    auto& builder = RootBuilder();
    builder.Register<FooBar>().AsImplementedInterfaces().AsSelf();
    auto scope = builder.Build();

    auto self = scope->Resolve<FooBar>();
    auto foo = scope->Resolve<IFoo>();
    auto bar = scope->Resolve<IBar>();
    // Three lookups under three types leave a single constructor line.
    EXPECT_EQ(Calls->Take(), Lines{"Ctor:FooBar"});
    EXPECT_EQ(foo->Foo(), 1);
    EXPECT_EQ(bar->Bar(), 2);
    EXPECT_EQ(self->Value, 3);
    // The two interface pointers hold different addresses within one object, so they cannot be
    // compared directly. The cast leads each back to the whole object, where equal addresses mean
    // the same instance.
    EXPECT_EQ(dynamic_cast<FooBar*>(foo.get()), self.get());
    EXPECT_EQ(dynamic_cast<FooBar*>(bar.get()), self.get());
    EXPECT_EQ(scope->Resolve<IBar>(), bar);
}

TEST_F(DiResolve, RegistrationFormsDecideWhatResolves) {
    // The three flags say under which types the registration must be found; a flag that is false
    // demands that the lookup finds nothing.
    struct Case {
        const char* form;
        std::function<void(Di::ContainerBuilder&)> registerIt;
        bool asFoo, asBar, asSelf;
    };
    // Without any As call the class is known under its own type. Naming interfaces replaces that,
    // so the class itself is no longer found unless AsSelf is added. An entry point behaves like
    // AsImplementedInterfaces, and instances follow the same rules as classes.
    const Case cases[] = {
        {"plain", [](Di::ContainerBuilder& b) { b.Register<FooBar>(); }, false, false, true},
        {"As<IFoo>", [](Di::ContainerBuilder& b) { b.Register<FooBar>().As<IFoo>(); }, true, false, false},
        {"AsImplementedInterfaces", [](Di::ContainerBuilder& b) { b.Register<FooBar>().AsImplementedInterfaces(); },
         true, true, false},
        {"entry point", [](Di::ContainerBuilder& b) { b.RegisterEntryPoint<FooBar>(); }, true, true, false},
        {"instance", [this](Di::ContainerBuilder& b) { b.RegisterInstance(std::make_shared<FooBar>(Calls)); }, false,
         false, true},
        {"instance AsImplementedInterfaces",
         [this](Di::ContainerBuilder& b) {
             b.RegisterInstance(std::make_shared<FooBar>(Calls)).AsImplementedInterfaces();
         },
         true, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto& builder = RootBuilder();
        c.registerIt(builder);
        auto scope = builder.Build();
        // TryResolve gives null for an unknown type where Resolve would throw, so one table can
        // hold both outcomes.
        EXPECT_EQ(scope->TryResolve<IFoo>() != nullptr, c.asFoo);
        EXPECT_EQ(scope->TryResolve<IBar>() != nullptr, c.asBar);
        EXPECT_EQ(scope->TryResolve<FooBar>() != nullptr, c.asSelf);
    }
}

struct FooBase : Di::Implements<IFoo> {
    int Foo() const override { return 5; }
};
/// Lists a base implementation: it contributes IFoo, not itself.
struct DerivedFoo : Di::Implements<FooBase, IBar> {
    int Bar() const override { return 6; }
};

TEST_F(DiResolve, BaseImplementationContributesItsInterfaces) {
    auto& builder = RootBuilder();
    builder.Register<DerivedFoo>().AsImplementedInterfaces();
    auto scope = builder.Build();
    // Foo is written in the base and Bar in the derived class, yet both are reached through the
    // one DerivedFoo registration.
    EXPECT_EQ(scope->Resolve<IFoo>()->Foo(), 5);
    EXPECT_EQ(scope->Resolve<IBar>()->Bar(), 6);
    EXPECT_EQ(scope->TryResolve<FooBase>(), nullptr);
}

// An enum stands for a value type that can be told apart by its type alone, which is how
// parameters are matched.
enum class Mode { Local, Global };

/// Takes dependencies in each supported form plus three constructor arguments by type.
class Consumer {
public:
    // The reference to bar is used during construction and not kept; just its number is stored.
    Consumer(std::shared_ptr<IFoo> foo, const IBar& bar, bool flag, Mode mode, const std::vector<int>& points)
        : Foo(std::move(foo)), BarValue(bar.Bar()), Flag(flag), ModeValue(mode), Points(points) {}
    // The narrower choice. Had the container picked it, the remaining members would keep their
    // defaults, which differ from what the test passes in.
    Consumer(std::shared_ptr<IFoo> foo) : Foo(std::move(foo)) {}

    std::shared_ptr<IFoo> Foo;
    int BarValue = 0;
    bool Flag = false;
    Mode ModeValue = Mode::Global;
    std::vector<int> Points;
};

TEST_F(DiResolve, WidestConstructorGetsParametersByTypeAndParametersWinOverRegistrations) {
    auto& builder = RootBuilder();
    builder.Register<FooBar>().AsImplementedInterfaces();
    // This object is not registered anywhere, while FooBar is registered as IFoo. Finding it in
    // the consumer therefore means that the parameter won.
    auto other = std::make_shared<OtherFoo>();
    // The last parameter spells out its type because other is a pointer to OtherFoo. Left to
    // deduction, it would be stored under that type and would not match the constructor's pointer
    // to IFoo.
    builder.Register<Consumer>()
        .WithParameter(true)
        .WithParameter(Mode::Local)
        .WithParameter(std::vector<int>{4, 5})
        .WithParameter<std::shared_ptr<IFoo>>(other);
    auto scope = builder.Build();

    auto consumer = scope->Resolve<Consumer>();
    EXPECT_EQ(consumer->Foo, other);
    // No parameter was given for the IBar reference, so it comes from the FooBar registration,
    // whose Bar returns 2.
    EXPECT_EQ(consumer->BarValue, 2);
    EXPECT_TRUE(consumer->Flag);
    EXPECT_EQ(consumer->ModeValue, Mode::Local);
    EXPECT_EQ(consumer->Points, (std::vector<int>{4, 5}));
}

TEST_F(DiResolve, MissingValueParameterNamesItsTypeAndTheClass) {
    auto& builder = RootBuilder();
    builder.Register<FooBar>().AsImplementedInterfaces();
    // The bool is left out on purpose. The narrower constructor could be satisfied with what is
    // registered, but the container stays with the widest one and reports the gap.
    builder.Register<Consumer>().WithParameter(Mode::Local).WithParameter(std::vector<int>{});
    auto scope = builder.Build();
    try {
        // The error comes at this call and not at Build, because a class registered as itself is
        // not created until it is resolved.
        scope->Resolve<Consumer>();
        FAIL() << "expected an exception";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), "No parameter of type 'bool' for '" + Di::TypeName<Consumer>() + "'.");
    }
}

/// Needs everything registered under IFoo, a factory delegate and the resolver of its own scope.
class Aggregator {
public:
    Aggregator(std::vector<std::shared_ptr<IFoo>> foos, std::function<std::shared_ptr<IFoo>(int)> makeFoo,
               std::shared_ptr<Di::IObjectResolver> resolver)
        : Foos(std::move(foos)), MakeFoo(std::move(makeFoo)), Resolver(std::move(resolver)) {}
    std::vector<std::shared_ptr<IFoo>> Foos;
    std::function<std::shared_ptr<IFoo>(int)> MakeFoo;
    std::shared_ptr<Di::IObjectResolver> Resolver;
};

struct NumberFoo : IFoo {
    // The factory makes these objects from the caller's number, so the container needs no
    // registration for the class.
    explicit NumberFoo(int n) : N(n) {}
    int Foo() const override { return N; }
    int N;
};

TEST_F(DiResolve, CollectionsFactoriesAndTheResolverItself) {
    auto& builder = RootBuilder();
    builder.Register<OtherFoo>().AsImplementedInterfaces();
    builder.Register<FooBar>().AsImplementedInterfaces();
    // The factory becomes available as a function from int to a pointer to IFoo, which is the form
    // the Aggregator asks for. It is registered in the project, so the scene finds it through its
    // parent.
    builder.RegisterFactory<IFoo, int>([](int n) { return std::make_shared<NumberFoo>(n); });
    auto project = builder.Build();
    auto scene = project->CreateScope([](Di::ContainerBuilder& b) { b.Register<Aggregator>(); });

    auto aggregator = scene->Resolve<Aggregator>();
    ASSERT_EQ(aggregator->Foos.size(), 0u) << "a child's ResolveAll lists only its own registrations";
    auto all = project->ResolveAll<IFoo>();
    ASSERT_EQ(all.size(), 2u);
    // The list follows registration order: OtherFoo with 10, then FooBar with 1.
    EXPECT_EQ(all[0]->Foo(), 10);
    EXPECT_EQ(all[1]->Foo(), 1);
    EXPECT_EQ(project->Resolve<IFoo>(), all[1]) << "the last registration wins";
    EXPECT_EQ(aggregator->MakeFoo(7)->Foo(), 7);
    // Aggregator is registered in the scene alone, so a resolver that belonged to the project
    // could not find it.
    EXPECT_EQ(aggregator->Resolver->Resolve<Aggregator>(), aggregator);
}

/// Pulls its fields from the resolver it is injected from.
struct InjectedComponent : IInjectable {
    // Foo is required, so a missing registration throws; Self is optional and is left null.
    void Inject(Di::IObjectResolver& resolver) override {
        Foo = resolver.Resolve<IFoo>();
        Self = resolver.TryResolve<FooBar>();
    }
    std::shared_ptr<IFoo> Foo;
    std::shared_ptr<FooBar> Self;
};

TEST_F(DiResolve, ChildFallsBackToParentSingletonsAndInjectsExistingObjects) {
    auto& builder = RootBuilder();
    builder.Register<FooBar>().AsImplementedInterfaces();
    auto project = builder.Build();
    // The child registers FooBar as itself and not as IFoo. A lookup of IFoo therefore goes on to
    // the parent's instance, while a lookup of FooBar gives the child's own.
    auto scene = project->CreateScope([](Di::ContainerBuilder& b) { b.Register<FooBar>().AsSelf(); });

    InjectedComponent component;
    scene->Inject(component);
    EXPECT_EQ(component.Foo, project->Resolve<IFoo>());
    ASSERT_NE(component.Self, nullptr);
    // Self is converted to IFoo so that both sides are pointers to the same interface, where equal
    // addresses would mean a shared instance.
    EXPECT_NE(static_cast<IFoo*>(component.Self.get()), component.Foo.get()) << "singletons are per registering scope";
    EXPECT_EQ(project->TryResolve<FooBar>(), nullptr);
    // One construction for each of the two scopes that registered the class.
    EXPECT_EQ(Calls->Take(), (Lines{"Ctor:FooBar", "Ctor:FooBar"}));
}

// ---- errors ----

struct CycleB;
// Needs a CycleB, which in turn needs a CycleA, so neither can be finished. The container must
// notice this before the constructors recurse without end.
struct CycleA {
    explicit CycleA(std::shared_ptr<CycleB> b) : B(std::move(b)) {}
    std::shared_ptr<CycleB> B;
};
struct CycleB {
    explicit CycleB(std::shared_ptr<CycleA> a) : A(std::move(a)) {}
    std::shared_ptr<CycleA> A;
};
struct NeedsUnregistered {
    explicit NeedsUnregistered(std::shared_ptr<IUnregistered> dependency) : Dependency(std::move(dependency)) {}
    std::shared_ptr<IUnregistered> Dependency;
};
// As a tick member it is created during Build, so its missing dependency shows there and not at a
// later Resolve.
struct PhaseMemberWithMissingDependency : Di::Implements<Di::ITickable> {
    explicit PhaseMemberWithMissingDependency(std::shared_ptr<IUnregistered>) {}
    void Tick() override {}
};

TEST_F(DiResolve, ErrorsNameTheTypeOrTheChain) {
    const std::string unregistered = Di::TypeName<IUnregistered>();
    const std::string a = Di::TypeName<CycleA>(), b = Di::TypeName<CycleB>();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string message;
    };
    auto& builder = RootBuilder();
    builder.Register<CycleA>();
    builder.Register<CycleB>();
    builder.Register<NeedsUnregistered>();
    auto scope = builder.Build();
    // A null configuration is allowed and gives a child without registrations of its own, which
    // passes each lookup on to its parent.
    auto child = scope->CreateScope(nullptr);
    // The messages name the type that was asked for and, for a dependency, the class that needed
    // it. A circular chain starts and ends with the requested type: A -> B -> A, or B -> A -> B
    // from the other end. The second circular case runs after the first has failed, so it also
    // shows that no half-finished chain stays behind.
    const Case cases[] = {
        {"unregistered", [&] { scope->Resolve<IUnregistered>(); }, "No registration for type '" + unregistered + "'."},
        {"unregistered through a child", [&] { child->Resolve<IUnregistered>(); },
         "No registration for type '" + unregistered + "'."},
        {"unregistered dependency", [&] { scope->Resolve<NeedsUnregistered>(); },
         "No registration for type '" + unregistered + "' (needed while creating " + Di::TypeName<NeedsUnregistered>() +
             ")."},
        {"circular", [&] { scope->Resolve<CycleA>(); }, "Circular dependency: " + a + " -> " + b + " -> " + a + "."},
        {"circular again, from the other end", [&] { child->Resolve<CycleB>(); },
         "Circular dependency: " + b + " -> " + a + " -> " + b + "."},
        {"phase member at build",
         [&] {
             // A builder of its own, because this case has to fail while building and the shared
             // scope is already built.
             Di::ContainerBuilder failing;
             failing.Register<PhaseMemberWithMissingDependency>().AsImplementedInterfaces();
             failing.Build();
         },
         "No registration for type '" + unregistered + "' (needed while creating " +
             Di::TypeName<PhaseMemberWithMissingDependency>() + ")."},
    };
    // Taken before the cases run, so that hooks of the scopes built above do not count against the
    // failed build.
    const auto hooksBefore = PhaseHooks::Count(FramePhase::DelayedStart);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.act();
            // Records the failure and goes on to the next case, where FAIL would leave the whole
            // test.
            ADD_FAILURE() << "expected an exception";
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(scope->TryResolve<IUnregistered>(), nullptr);
    EXPECT_EQ(PhaseHooks::Count(FramePhase::DelayedStart), hooksBefore) << "a failed build leaves no hooks";
}

TEST_F(DiResolve, BuilderBuildsOnceAndRejectsNullInputs) {
    Di::ContainerBuilder builder;
    // The null pointer carries a type here, since the class to register is deduced from the
    // argument.
    EXPECT_THROW(builder.RegisterInstance(std::shared_ptr<FooBar>()), ArgumentNullException);
    EXPECT_THROW(builder.RegisterBuildCallback(nullptr), ArgumentNullException);
    auto scope = builder.Build();
    // The first Build closes the builder: neither a second build nor a further registration is
    // accepted.
    EXPECT_THROW(builder.Build(), InvalidOperationException);
    EXPECT_THROW(builder.Register<OtherFoo>(), InvalidOperationException);
    scope->Dispose();
    // A disposed scope cannot be used as a parent any more.
    EXPECT_THROW(scope->CreateScope(nullptr), InvalidOperationException);
}

/// Counts its disposals, to show that a lazily made singleton is not the scope's to dispose.
class DisposableFoo : public Di::Implements<IFoo, Di::IDisposable> {
public:
    int Foo() const override { return 5; }
    void Dispose() override { ++Disposed; }
    int Disposed = 0;
};

TEST_F(DiResolve, LazyRegistrationIsMadeOnceOnFirstUseFromTheScopeAndNeverDisposed) {
    auto& builder = RootBuilder();
    builder.Register<OtherFoo>().AsImplementedInterfaces();
    int made = 0;
    Di::IObjectResolver* madeFrom = nullptr;
    // The test holds its own pointer, so it can read the disposal count after the scope has ended.
    auto kept = std::make_shared<DisposableFoo>();
    // The factory captures the counters by reference and runs later, during a Resolve, so they
    // have to outlive that call.
    builder.RegisterLazy<DisposableFoo>([&](Di::IObjectResolver& resolver) {
        ++made;
        madeFrom = &resolver;
        // The value 10 comes from OtherFoo. DisposableFoo implements IFoo as well, but the lazy
        // registration offers it under its own type, so the lookup does not come back to the
        // factory.
        EXPECT_EQ(resolver.Resolve<IFoo>()->Foo(), 10) << "the factory resolves from the scope being built";
        return kept;
    });
    builder.RegisterLazy<FooBar>([](Di::IObjectResolver&) { return std::shared_ptr<FooBar>(); });
    auto scope = builder.Build();
    EXPECT_EQ(made, 0) << "nothing is made before it is needed";
    EXPECT_EQ(scope->Resolve<DisposableFoo>(), kept);
    // The second lookup returns the stored object without calling the factory, which keeps made at
    // 1.
    EXPECT_EQ(scope->Resolve<DisposableFoo>(), kept);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(madeFrom, scope.get());
    try {
        scope->Resolve<FooBar>();
        ADD_FAILURE() << "a factory that makes nothing fails the resolve";
    } catch (const InvalidOperationException& e) {
        // The message must name the type whose factory returned null; the rest of its wording is
        // left open.
        EXPECT_NE(std::string(e.what()).find("DiTest::(anonymous namespace)::FooBar"), std::string::npos) << e.what();
    }
    scope->Dispose();
    // The object came from the caller's factory, so the scope leaves its disposal to the caller,
    // although it implements IDisposable.
    EXPECT_EQ(kept->Disposed, 0);
    EXPECT_THROW(Di::ContainerBuilder().RegisterLazy<FooBar>(nullptr), ArgumentNullException);
}

} // namespace
} // namespace DiTest
