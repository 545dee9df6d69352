#pragma once
// An existing object (a scene component, an installer) that takes its dependencies from a resolver.
// It lives below every facility so that scene components can be injectable without the scene
// depending on the container; only the container's resolver is named, never included.
namespace Engine {

namespace Di {
class IObjectResolver;
}

/// Implemented by objects the container did not create; `Inject` pulls their fields from `resolver`.
struct IInjectable {
    virtual ~IInjectable() = default;
    virtual void Inject(Di::IObjectResolver& resolver) = 0;
};

} // namespace Engine
