#pragma once
// Collects the registrations and build callbacks of one scope, then builds it.
#include "engine/core/Errors.h"
#include "engine/di/ConstructorInjection.h"
#include "engine/di/Phases.h"
#include "engine/di/Registration.h"
#include "engine/di/RegistrationBuilder.h"
#include "engine/di/TypeName.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine::Di {

class Container;

/// A callback the scope runs at build, with the built resolver.
using BuildCallback = std::function<void(IObjectResolver&)>;

namespace Detail {

/// One build step: a callback, or the container's own phase dispatch.
struct BuildStep {
    BuildCallback Callback;
    bool IsDispatch = false;
};

} // namespace Detail

/// Every registration is a singleton of the scope that registers it.
class ContainerBuilder {
public:
    /// A builder of a root scope.
    ContainerBuilder() = default;
    /// A builder of a child scope of `parent`.
    explicit ContainerBuilder(std::shared_ptr<Container> parent) : _parent(std::move(parent)) {}
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;

    /// Registers T, made by its widest callable constructor on first use (or by the phase dispatch).
    template <class T>
    RegistrationBuilder<T> Register() {
        static_assert(std::is_class_v<T>, "Engine::Di: only classes can be registered");
        auto& registration = Add<T>();
        registration.Create = &Detail::Construct<T>;
        if constexpr (std::is_base_of_v<IDisposable, T>) registration.ToDisposable = &Detail::CastTo<T, IDisposable>;
        return RegistrationBuilder<T>(registration);
    }

    /// Registers an existing object; the scope never disposes it.
    template <class T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
        static_assert(!std::is_const_v<T>, "Engine::Di: register instances through non-const pointers");
        if (!instance) throw ArgumentNullException("instance");
        auto& registration = Add<T>();
        registration.Owned = false;
        registration.Instance = std::move(instance);
        return RegistrationBuilder<T>(registration);
    }

    /// Registers T as a singleton that `create` makes from the scope on first use (or by the phase
    /// dispatch): for objects the container cannot construct, such as a scene component made from a
    /// template. The scope never disposes it: such objects belong to their scene.
    template <class T>
    RegistrationBuilder<T> RegisterLazy(std::function<std::shared_ptr<T>(IObjectResolver&)> create) {
        static_assert(std::is_class_v<T>, "Engine::Di: only classes can be registered");
        if (!create) throw ArgumentNullException("create");
        auto& registration = Add<T>();
        registration.Owned = false;
        registration.Create = [create = std::move(create)](IObjectResolver& resolver,
                                                           const Registration& self) -> std::shared_ptr<void> {
            auto made = create(resolver);
            if (!made)
                throw InvalidOperationException("The factory of '" + self.ImplementationName + "' made nothing.");
            return made;
        };
        return RegistrationBuilder<T>(registration);
    }

    /// Registers T under its implemented interfaces as an entry point. The first entry point of a
    /// scope fixes where the phase dispatch runs among the build callbacks (see Container.h).
    template <class T>
    RegistrationBuilder<T> RegisterEntryPoint() {
        AddDispatcherStep();
        auto registration = Register<T>();
        registration.AsImplementedInterfaces();
        return registration;
    }

    /// Adds a callback run at build, in registration order with the other build callbacks.
    void RegisterBuildCallback(BuildCallback callback);

    /// Registers `factory` as the resolvable `std::function<std::shared_ptr<TResult>(Args...)>`.
    template <class TResult, class... Args>
    void RegisterFactory(std::type_identity_t<std::function<std::shared_ptr<TResult>(Args...)>> factory) {
        using Function = std::function<std::shared_ptr<TResult>(Args...)>;
        if (!factory) throw ArgumentNullException("factory");
        RegisterInstance(std::make_shared<Function>(std::move(factory)));
    }

    /// Builds the scope: runs the build callbacks in order (the phase dispatch among them) and
    /// schedules the frame phases. A builder builds once.
    std::shared_ptr<Container> Build();

    /// The scope the built one will fall back to; null for a root scope.
    const std::shared_ptr<Container>& Parent() const { return _parent; }

private:
    template <class T>
    Registration& Add() {
        ThrowIfBuilt();
        _registrations.push_back(std::make_unique<Registration>(typeid(T), TypeName<T>(), &Detail::CastTo<T, T>));
        return *_registrations.back();
    }

    void AddDispatcherStep();
    void ThrowIfBuilt() const;

    std::shared_ptr<Container> _parent;
    std::vector<std::unique_ptr<Registration>> _registrations;
    std::vector<Detail::BuildStep> _buildSteps;
    bool _hasDispatcherStep = false;
    bool _built = false;
};

} // namespace Engine::Di
