#pragma once
// An existing object (a scene component, an installer) that takes its dependencies from a resolver.
namespace Engine::Di {

class IObjectResolver;

/// Implemented by objects the container did not create; `Inject` pulls their fields from `resolver`.
struct IInjectable {
    virtual ~IInjectable() = default;
    virtual void Inject(IObjectResolver& resolver) = 0;
};

} // namespace Engine::Di
