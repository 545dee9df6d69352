/*
 * Keeps a particle stream at one fixed local scale while it is parented, played and stopped. The
 * scale is captured once, and Play and Stop write it back before they switch the emitters and hand
 * over to the base.
 */
#include "Scripts/VFXData/VFXBloodStream.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Transform.h"

namespace VFXData {

void VFXBloodStream::OnStart() { RememberInitSize(); }

void VFXBloodStream::Attach(const Engine::Vector3& pos, const Engine::Vector3& normal, Engine::Transform* parent) {
    // Comes before SetParent, since keeping the world pose under a scaled parent can rewrite the
    // local scale.
    RememberInitSize();
    GetTransform().SetParent(parent, true);
    VFXContext::Attach(pos + normal * OFFSET, normal, parent);
}

void VFXBloodStream::Play() {
    RestoreSize();
    if (auto* source = _emissionSource.Get()) source->SetEmissionEnabled(true);
    if (auto* system = ParticleSystem.Get()) system->SetEmissionEnabled(true);
    VFXContext::Play();
}

void VFXBloodStream::Stop() {
    RestoreSize();
    // Either emitter handle may be empty; that emitter is then skipped and the rest still runs.
    if (auto* source = _emissionSource.Get()) source->SetEmissionEnabled(false);
    if (auto* system = ParticleSystem.Get()) system->SetEmissionEnabled(true);
    VFXContext::Stop();
}

void VFXBloodStream::RememberInitSize() {
    if (_hasInitSize) return;
    _initSize = GetTransform().LocalScale();
    _hasInitSize = true;
}

void VFXBloodStream::RestoreSize() {
    RememberInitSize();
    GetTransform().SetLocalScale(_initSize);
}

void VFXBloodStream::Reflect(Engine::TypeBuilder<VFXBloodStream>& b) {
    b.Base<VFXContext>().Field("_emissionSource", &VFXBloodStream::_emissionSource);
}

} // namespace VFXData
