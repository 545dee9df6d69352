#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Particles {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<ParticleSystem>("ParticleSystem");
}

} // namespace Engine::Particles
