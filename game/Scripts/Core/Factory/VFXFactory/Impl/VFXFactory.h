#pragma once
// The effect pool: one pool per row of the effect table, built at start-up under the holder
// "VFX Pool", with timed and bound returns. While CheatSettings::ViolanceStatus is on it refuses every
// effect; effects already playing finish and return normally.
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Utils/ParamPool.h"
#include "Scripts/VFXData/VFXData.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Core::Factory::VFXFactory::Impl {

class VFXFactory final
    : public Engine::Di::Implements<IVFXFactory, Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    /// Name of the scene object the pooled effects hang under.
    static constexpr const char* HOLDER_NAME = "VFX Pool";
    using Pool = Utils::ParticleParamPool<::VFXData::ParticleData>;

    explicit VFXFactory(std::shared_ptr<::VFXData::IVFXData> vfxData);
    ~VFXFactory() override;

    /// Makes the holder and, for each row in order, a pool keyed by the row's name, prewarmed with its
    /// PreloadCount. A row without a template, with a name already taken or with a PreloadCount outside
    /// 0 to Pool::MAX_PREWARM is logged and skipped.
    void Initialize() override;
    /// Cancels every pending timed return and ends every destruction binding.
    void Dispose() override;

    bool TryGetParticle(const std::string& name, VFXContext*& vfxContext) override;
    bool CreateAndForget(const std::string& name, const Engine::Vector3& pos) override;
    bool CreateAndForget(const std::string& name, const Engine::Vector3& pos, const Engine::Vector3& normal) override;
    bool TryGetParticle(const std::string& name, ::VFXData::IPooled<VFXContext>*& pooled,
                        VFXContext*& vfxContext) override;
    void Release(const std::string& name, VFXContext* vfxContext) override;
    void AutoRelease(const std::string& name, VFXContext* vfxContext) override;
    void ReleaseOnDestroy(const std::string& name, VFXContext* vfxContext, Engine::Component* target) override;
    void ReleaseFromOnDestroy(VFXContext* vfxContext, const std::string& name) override;
    void ReleaseOnDestroyAndForget(const std::string& name, VFXContext* vfxContext, Engine::Component* target) override;

    /// The pool of `name`; null when the table has none.
    Pool* PoolOf(const std::string& name) const;
    /// The holder's transform; null before Initialize or once it is gone.
    Engine::Transform* Holder() const { return _vfxHolder.Get(); }
    /// Effects currently bound to a target's destruction.
    std::size_t BoundCount() const { return _waitingDestroy.size(); }

private:
    /// An effect waiting for its target's destruction.
    struct WaitingDestroy {
        Engine::Handle<VFXContext> Effect;
        Engine::CancellationRegistration Subscription;
    };

    static std::uint64_t IdOf(const VFXContext& vfxContext);
    /// Waits the effect's main duration, then releases it; with `onlyIfBound`, only when its binding
    /// is still recorded (and the binding is dropped).
    Engine::Async::Task<void> ReleaseAfterDuration(std::string name, Engine::Handle<VFXContext> effect,
                                                   bool onlyIfBound);

    std::shared_ptr<::VFXData::IVFXData> _vfxData;
    std::unordered_map<std::string, std::shared_ptr<Pool>> _pools;
    Engine::CancellationSource _cancellationDisposable;
    std::unordered_map<std::uint64_t, WaitingDestroy> _waitingDestroy;
    Engine::Handle<Engine::Transform> _vfxHolder;
};

} // namespace Core::Factory::VFXFactory::Impl
