#pragma once
// One pooled particle effect: rented by name from the effect pool, placed, played and given back.
#include "Scripts/VFXData/IPooled.h"

#include "engine/core/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace VFXData {

class VFXContext : public Engine::Component, public IPooled<VFXContext> {
public:
    std::weak_ptr<Pool> ToReturn() const override { return _toReturn; }
    void SetToReturn(std::weak_ptr<Pool> pool) override { _toReturn = std::move(pool); }
    void Dispose() override;

    /// Called at the component's first frame.
    virtual void OnStart() {}
    /// Stops the effect (clearing it when Clean).
    virtual void Release() { Stop(); }
    /// Places the effect at `pos` looking along `normal`.
    virtual void Attach(const Engine::Vector3& pos, const Engine::Vector3& normal, Engine::Transform* parent);
    /// Places the effect's particle system at `pos` with `rot`; the base keeps its parent.
    virtual void Attach(const Engine::Vector3& pos, const Engine::Quaternion& rot, Engine::Transform* parent);
    virtual void Play();
    /// With Clean: clears the live particles of the system and its children; then stops it.
    virtual void Stop();
    /// Places the particle system's transform.
    void SetPosAndRotation(const Engine::Vector3& pos, const Engine::Quaternion& rot);

    /// Whether a destroy it survived (taken out of a dying parent) left its components disabled;
    /// the pool switches it off and on again before handing it out.
    bool NeedsReactivation() const { return _disabled && GetGameObject().ActiveInHierarchy(); }

    void Start() final { OnStart(); }
    void OnEnable() override { _disabled = false; }
    void OnDisable() override { _disabled = true; }

    /// The effect's particle system.
    Engine::Handle<Engine::Particles::ParticleSystem> ParticleSystem;
    /// Clear the live particles when stopped.
    bool Clean = false;

    static void Reflect(Engine::TypeBuilder<VFXContext>& b);

private:
    std::weak_ptr<Pool> _toReturn;
    bool _disabled = false;
};

} // namespace VFXData
