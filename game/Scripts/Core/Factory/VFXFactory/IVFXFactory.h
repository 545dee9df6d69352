#pragma once
// Pooled particle effects by name. A refused effect is no error: the caller shows nothing.
#include "Scripts/VFXData/IPooled.h"
#include "Scripts/VFXData/VFXContext.h"

#include "engine/core/Math.h"

#include <string>

namespace Engine {
class Component;
}

namespace Core::Factory::VFXFactory {

class IVFXFactory {
public:
    using VFXContext = ::VFXData::VFXContext;

    virtual ~IVFXFactory() = default;
    /// Rents an effect of `name`; false (and null) while effects are switched off, for an unknown or
    /// empty name, and while the name has its maximum of live effects.
    virtual bool TryGetParticle(const std::string& name, VFXContext*& vfxContext) = 0;
    /// Plays an effect at `pos` looking up and returns it after its duration; false when refused.
    virtual bool CreateAndForget(const std::string& name, const Engine::Vector3& pos) = 0;
    /// Plays an effect at `pos` looking along `normal` and returns it after its duration; false when refused.
    virtual bool CreateAndForget(const std::string& name, const Engine::Vector3& pos,
                                 const Engine::Vector3& normal) = 0;
    /// TryGetParticle that also hands out the pooled view, whose Dispose gives the effect back.
    virtual bool TryGetParticle(const std::string& name, ::VFXData::IPooled<VFXContext>*& pooled,
                                VFXContext*& vfxContext) = 0;
    /// Stops the effect and gives it back to the pool of `name` (nothing once the pool's holder is gone).
    virtual void Release(const std::string& name, VFXContext* vfxContext) = 0;
    /// Releases the effect once its main duration of game time has passed.
    virtual void AutoRelease(const std::string& name, VFXContext* vfxContext) = 0;
    /// Releases the effect when `target` is destroyed; binding an effect again replaces its binding.
    virtual void ReleaseOnDestroy(const std::string& name, VFXContext* vfxContext, Engine::Component* target) = 0;
    /// Drops the effect's binding without releasing it.
    virtual void ReleaseFromOnDestroy(VFXContext* vfxContext, const std::string& name) = 0;
    /// ReleaseOnDestroy plus a timed release; whichever comes first gives the effect back.
    virtual void ReleaseOnDestroyAndForget(const std::string& name, VFXContext* vfxContext,
                                           Engine::Component* target) = 0;
};

} // namespace Core::Factory::VFXFactory
