#pragma once
// A bleeding stream: follows the limb it is attached to, slightly out along the hit normal, and
// switches its second emitter off when stopped so the stream trails away.
#include "Scripts/VFXData/VFXContext.h"

namespace VFXData {

class VFXBloodStream final : public VFXContext {
public:
    /// Remembers the local scale.
    void OnStart() override;
    /// Becomes a child of `parent` keeping its world pose, then sits at `pos` + `normal` × OFFSET.
    void Attach(const Engine::Vector3& pos, const Engine::Vector3& normal, Engine::Transform* parent) override;
    using VFXContext::Attach;
    /// Restores the scale, turns both emitters on and plays.
    void Play() override;
    /// Restores the scale, turns the second emitter off and the main one on, then stops.
    void Stop() override;

    /// How far out along the normal the stream starts.
    static constexpr float OFFSET = 0.05f;

    static void Reflect(Engine::TypeBuilder<VFXBloodStream>& b);

private:
    void RememberInitSize();
    void RestoreSize();

    Engine::Handle<Engine::Particles::ParticleSystem> _emissionSource;
    Engine::Vector3 _initSize{1};
    bool _hasInitSize = false;
};

} // namespace VFXData
