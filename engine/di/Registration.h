#pragma once
// One registration of a scope: what it is registered as, how it is made, and its singleton.
#include "engine/di/IObjectResolver.h"
#include "engine/di/Phases.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Di {

/// Turns a pointer to the implementation into a pointer to one of its bases (exact for multiple inheritance).
using Caster = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

/// Constructor arguments given by type; they win over registrations of the same type.
using ParameterMap = std::unordered_map<std::type_index, std::shared_ptr<void>>;

namespace Detail {

template <class T, class Base>
std::shared_ptr<void> CastTo(const std::shared_ptr<void>& implementation) {
    return std::shared_ptr<Base>(std::static_pointer_cast<T>(implementation));
}

} // namespace Detail

/// A registration record. The builder fills the description; the owning scope keeps the singleton.
struct Registration {
    /// Makes the implementation (a pointer to T as void); empty for instances.
    using Factory = std::function<std::shared_ptr<void>(IObjectResolver& resolver, const Registration& self)>;

    Registration(std::type_index implementationType, std::string implementationName, Caster selfCaster)
        : ImplementationType(implementationType), ImplementationName(std::move(implementationName)),
          SelfCaster(selfCaster) {}

    /// Adds `service` once; later duplicates are ignored.
    void AddService(std::type_index service, Caster caster) {
        for (auto& s : Services)
            if (s.first == service) return;
        Services.emplace_back(service, caster);
    }

    /// Whether the registration is listed under `service`.
    bool IsRegisteredAs(std::type_index service) const {
        for (auto& s : Services)
            if (s.first == service) return true;
        return false;
    }

    /// `implementation` seen as `service` (which must be one of Services).
    std::shared_ptr<void> CastTo(std::type_index service, const std::shared_ptr<void>& implementation) const {
        for (auto& s : Services)
            if (s.first == service) return s.second(implementation);
        return nullptr;
    }

    std::type_index ImplementationType;
    std::string ImplementationName;
    Caster SelfCaster;
    /// The types it resolves as, in the order they were added.
    std::vector<std::pair<std::type_index, Caster>> Services;
    Factory Create;
    ParameterMap Parameters;
    /// Casts the implementation to IDisposable; null when the class is not disposable.
    Caster ToDisposable = nullptr;
    /// Whether the scope made it and so disposes it (false for instances given from outside).
    bool Owned = true;

    /// The singleton (a pointer to the implementation), once made or when given as an instance.
    std::shared_ptr<void> Instance;
    /// Set while its constructor runs; meeting it again means a circular dependency.
    bool Creating = false;
};

} // namespace Engine::Di
