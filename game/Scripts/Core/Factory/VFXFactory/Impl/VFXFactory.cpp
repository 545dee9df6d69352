/*
 * Lends out pooled particle effects and takes them back by hand, after a delay or when a target
 * component is destroyed. Initialize builds one pool per valid data row under a common holder
 * object. Effects leave through TryGetParticle and come back through Release, which the timed and
 * destroy-bound paths also end in. _waitingDestroy records which effects are bound to a target,
 * and lets the timer and the target's destruction agree on who releases.
 */
#include "Scripts/Core/Factory/VFXFactory/Impl/VFXFactory.h"

#include "Scripts/Ui/CheatPanel/CheatSettings.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Core::Factory::VFXFactory::Impl {

VFXFactory::VFXFactory(std::shared_ptr<::VFXData::IVFXData> vfxData) : _vfxData(std::move(vfxData)) {}

VFXFactory::~VFXFactory() { Dispose(); }

void VFXFactory::Initialize() {
    _vfxHolder = &Engine::GameObject::Create(HOLDER_NAME)->GetTransform();
    for (const ::VFXData::ParticleData& row : _vfxData->ParticleData()) {
        const std::string key = row.Key();
        VFXContext* particle = row.Particle.Get();
        if (!particle) {
            Engine::Log::Error("VFX data row \"" + key + "\" has no particle template");
            continue;
        }
        if (_pools.contains(key)) {
            Engine::Log::Error("VFX pool already contains " + key + "!");
            continue;
        }
        // The count is checked before the pool is built; a row out of range gets no pool at all,
        // so its name is later refused like an unknown one.
        if (row.PreloadCount < 0 || row.PreloadCount > Pool::MAX_PREWARM) {
            Engine::Log::Error("VFX data row \"" + key + "\" asks to preload " + std::to_string(row.PreloadCount) +
                               " effects; at most " + std::to_string(Pool::MAX_PREWARM) + " are made");
            continue;
        }
        auto pool = std::make_shared<Pool>(particle, row, _vfxHolder.Get(), row.PreloadCount);
        pool->Prewarm(row.PreloadCount);
        _pools.emplace(key, std::move(pool));
    }
}

// Cancels the token that the timed releases wait on and drops the destroy bindings, whose
// callbacks capture this. The destructor calls it too, so it must bear being run twice.
void VFXFactory::Dispose() {
    _cancellationDisposable.Cancel();
    _waitingDestroy.clear();
}

bool VFXFactory::TryGetParticle(const std::string& name, VFXContext*& vfxContext) {
    vfxContext = nullptr;
    if (Ui::CheatPanel::CheatSettings::ViolanceStatus || name.empty()) return false;
    Pool* pool = PoolOf(name);
    // The limit counts effects in use, not stored ones: with MaxCount 5 and 5 active the request
    // is refused, and a MaxCount of 0 refuses every request.
    if (!pool || pool->ActiveCount() >= pool->Data.MaxCount) return false;
    vfxContext = pool->Get();
    return vfxContext != nullptr;
}

bool VFXFactory::CreateAndForget(const std::string& name, const Engine::Vector3& pos) {
    return CreateAndForget(name, pos, Engine::Math::Up);
}

bool VFXFactory::CreateAndForget(const std::string& name, const Engine::Vector3& pos, const Engine::Vector3& normal) {
    VFXContext* effect = nullptr;
    if (!TryGetParticle(name, effect)) return false;
    effect->SetPosAndRotation(pos, Engine::Math::LookRotation(normal));
    effect->Play();
    ReleaseAfterDuration(name, effect, false).Forget();
    return true;
}

bool VFXFactory::TryGetParticle(const std::string& name, ::VFXData::IPooled<VFXContext>*& pooled,
                                VFXContext*& vfxContext) {
    const bool got = TryGetParticle(name, vfxContext);
    // A refused request has already set vfxContext to null, so pooled becomes null as well.
    pooled = vfxContext;
    return got;
}

void VFXFactory::Release(const std::string& name, VFXContext* vfxContext) {
    if (!Engine::IsAlive(vfxContext)) return;
    Engine::Transform* holder = _vfxHolder.Get();
    if (!holder || !holder->GetGameObject().ActiveInHierarchy()) return;
    // The binding goes first; otherwise the old target's destruction could later release an effect
    // that has since been rented to someone else.
    _waitingDestroy.erase(IdOf(*vfxContext));
    vfxContext->Release();
    // The effect may have been parented elsewhere while in use; moving it under the holder keeps
    // it from being destroyed along with that parent.
    vfxContext->GetTransform().SetParent(holder, true);
    if (Pool* pool = PoolOf(name)) pool->Return(vfxContext);
}

void VFXFactory::AutoRelease(const std::string& name, VFXContext* vfxContext) {
    if (Engine::IsAlive(vfxContext)) ReleaseAfterDuration(name, vfxContext, false).Forget();
}

void VFXFactory::ReleaseOnDestroy(const std::string& name, VFXContext* vfxContext, Engine::Component* target) {
    if (!Engine::IsAlive(vfxContext)) return;
    const std::uint64_t id = IdOf(*vfxContext);
    _waitingDestroy.erase(id);
    // A target that is already gone or being destroyed can't be waited for, so the effect is
    // released at once and no binding is stored.
    if (!Engine::IsAlive(target) || target->DestroyToken().IsCancellationRequested()) {
        Release(name, vfxContext);
        return;
    }
    Engine::Handle<VFXContext> effect = vfxContext;
    // The callback holds the effect by handle, as the effect may die before the target. It acts
    // only if the binding still exists and names the same effect.
    auto subscription = target->DestroyToken().Register([this, id, name, effect] {
        auto it = _waitingDestroy.find(id);
        if (it == _waitingDestroy.end() || !(it->second.Effect == effect)) return;
        _waitingDestroy.erase(it);
        Release(name, effect.Get());
    });
    _waitingDestroy.emplace(id, WaitingDestroy{effect, std::move(subscription)});
}

void VFXFactory::ReleaseFromOnDestroy(VFXContext* vfxContext, const std::string&) {
    if (Engine::IsAlive(vfxContext)) _waitingDestroy.erase(IdOf(*vfxContext));
}

void VFXFactory::ReleaseOnDestroyAndForget(const std::string& name, VFXContext* vfxContext, Engine::Component* target) {
    ReleaseOnDestroy(name, vfxContext, target);
    // The binding is missing if ReleaseOnDestroy released the effect straight away, and then no
    // timer is started.
    if (Engine::IsAlive(vfxContext) && _waitingDestroy.contains(IdOf(*vfxContext)))
        ReleaseAfterDuration(name, vfxContext, true).Forget();
}

VFXFactory::Pool* VFXFactory::PoolOf(const std::string& name) const {
    auto it = _pools.find(name);
    return it == _pools.end() ? nullptr : it->second.get();
}

std::uint64_t VFXFactory::IdOf(const VFXContext& vfxContext) {
    const Engine::ObjectId id = vfxContext.Id();
    // Index goes into the upper 32 bits and Generation below it: index 2 with generation 3 gives
    // 8589934595. The same index with another generation is thus a different key.
    return (std::uint64_t(id.Index) << 32) | id.Generation;
}

// The name is taken by value and the effect as a handle because the coroutine outlives the call
// that started it.
Engine::Async::Task<void> VFXFactory::ReleaseAfterDuration(std::string name, Engine::Handle<VFXContext> effect,
                                                           bool onlyIfBound) {
    const auto* system = effect ? effect->ParticleSystem.Get() : nullptr;
    // An effect without a particle system gets a delay of 0 seconds.
    const double seconds = system ? system->Duration : 0.0;
    co_await Engine::Async::Delay(seconds, _cancellationDisposable.Token());
    VFXContext* instance = effect.Get();
    // The effect may have been destroyed during the wait.
    if (!instance) co_return;
    if (onlyIfBound) {
        auto it = _waitingDestroy.find(IdOf(*instance));
        // For a bound effect, a missing binding means it was released or unbound in the meantime,
        // so the timer leaves it alone.
        if (it == _waitingDestroy.end() || !(it->second.Effect == effect)) co_return;
        _waitingDestroy.erase(it);
    }
    Release(name, instance);
}

} // namespace Core::Factory::VFXFactory::Impl
