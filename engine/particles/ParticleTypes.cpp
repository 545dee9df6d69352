#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Particles {
namespace {

/// Counts within what a system can make without stalling: live particles and each burst's size and repeats.
void CheckSystem(const ParticleSystem& system, ILoadContext& ctx) {
    CheckCount(ctx, "maxParticles", system.MaxParticles);
    for (std::size_t i = 0; i < system.Emission.Bursts.size(); ++i) {
        const std::string burst = "emission.bursts[" + std::to_string(i) + "]";
        CheckCount(ctx, burst + ".count", system.Emission.Bursts[i].Count);
        CheckCount(ctx, burst + ".cycles", system.Emission.Bursts[i].Cycles);
    }
}

} // namespace

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    AddValueCheck<ParticleSystem>(TypeRegistry::RegisterComponent<ParticleSystem>("ParticleSystem"), CheckSystem);
}

} // namespace Engine::Particles
