/*
 * Places, plays and stops one particle effect through its ParticleSystem handle, and gives the
 * instance back to its pool. Calls that need the system do nothing while that handle is empty.
 */
#include "Scripts/VFXData/VFXContext.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Transform.h"

namespace VFXData {

void VFXContext::Dispose() {
    // The locked pointer keeps the pool alive until Return has finished.
    if (auto pool = _toReturn.lock()) pool->Return(this);
}

void VFXContext::Attach(const Engine::Vector3& pos, const Engine::Vector3& normal, Engine::Transform* parent) {
    // Goes through the virtual rotation overload, so a subclass that overrides that one changes
    // this path too.
    Attach(pos, Engine::Math::LookRotation(normal), parent);
}

void VFXContext::Attach(const Engine::Vector3& pos, const Engine::Quaternion& rot, Engine::Transform*) {
    SetPosAndRotation(pos, rot);
}

void VFXContext::Play() {
    if (auto* system = ParticleSystem.Get()) system->Play();
}

void VFXContext::Stop() {
    auto* system = ParticleSystem.Get();
    if (!system) return;
    if (Clean) system->Clear(true);
    system->Stop(true);
}

void VFXContext::SetPosAndRotation(const Engine::Vector3& pos, const Engine::Quaternion& rot) {
    if (auto* system = ParticleSystem.Get()) system->GetTransform().SetPositionAndRotation(pos, rot);
}

void VFXContext::Reflect(Engine::TypeBuilder<VFXContext>& b) {
    b.Field("ParticleSystem", &VFXContext::ParticleSystem).Field("Clean", &VFXContext::Clean);
}

} // namespace VFXData
