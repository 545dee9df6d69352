#pragma once
// Resolving registered services from a scope.
#include "engine/core/IInjectable.h"

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Engine::Di {

class Container;
class ContainerBuilder;

/// Read side of a built scope. A type the scope does not register is looked up in its parent.
/// Every scope also resolves `IObjectResolver` as itself (a non-owning pointer, valid while it lives).
class IObjectResolver {
public:
    virtual ~IObjectResolver() = default;

    /// The singleton registered last under T in this scope or the nearest ancestor that registers T;
    /// creates it (and its dependencies) on first use. Throws InvalidOperationException naming T when
    /// nothing registers T, and naming the chain on a circular dependency.
    template <class T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveType(typeid(T), true));
    }

    /// Like Resolve, but null when nothing registers T (creation errors still throw).
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveType(typeid(T), false));
    }

    /// Every registration under T in this scope only, in registration order.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> result;
        for (auto& p : ResolveAllOfType(typeid(T))) result.push_back(std::static_pointer_cast<T>(p));
        return result;
    }

    /// Lets an existing object take its dependencies from this scope.
    virtual void Inject(IInjectable& target) = 0;

    /// Builds a child scope: `configure` registers into it; what it does not register comes from here.
    virtual std::shared_ptr<Container> CreateScope(std::function<void(ContainerBuilder&)> configure) = 0;

    /// Type-erased Resolve: a pointer to the `type` subobject, or null when `required` is false and
    /// nothing registers `type`.
    virtual std::shared_ptr<void> ResolveType(const std::type_info& type, bool required) = 0;
    /// Type-erased ResolveAll: pointers to the `type` subobjects.
    virtual std::vector<std::shared_ptr<void>> ResolveAllOfType(const std::type_info& type) = 0;
};

} // namespace Engine::Di
