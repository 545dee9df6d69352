/*
 * Works out the lookup name of each effect row, checks the rows' counts at load time and adds up
 * how many instances they preload.
 */
#include "Scripts/VFXData/VFXData.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace VFXData {

std::string ParticleData::Key() const {
    if (!Name.empty()) return Name;
    // Reached only without an explicit Name; a row with neither name nor template yields an empty
    // key.
    const VFXContext* particle = Particle.Get();
    return particle ? particle->GetGameObject().Name() : std::string();
}

void VFXData::CheckCounts(const VFXData& data, Engine::ILoadContext& ctx) {
    for (std::size_t i = 0; i < data._particleData.size(); ++i) {
        // Gives paths such as "_particleData[2].MaxCount", so a report points at the exact row and
        // field.
        const std::string row = "_particleData[" + std::to_string(i) + "].";
        Engine::CheckCount(ctx, row + "MaxCount", data._particleData[i].MaxCount);
        Engine::CheckCount(ctx, row + "PreloadCount", data._particleData[i].PreloadCount);
    }
}

float VFXData::PreloadCount() {
    // Reset first so repeated calls don't add up: rows of 3 and 5 give 8 each time.
    _allPreloadedFXCount = 0;
    for (const auto& row : _particleData) _allPreloadedFXCount += static_cast<float>(row.PreloadCount);
    return _allPreloadedFXCount;
}

void ParticleData::Reflect(Engine::TypeBuilder<ParticleData>& b) {
    b.Field("Name", &ParticleData::Name)
        .Field("MaxCount", &ParticleData::MaxCount)
        .Field("PreloadCount", &ParticleData::PreloadCount)
        .Field("Particle", &ParticleData::Particle);
}

void VFXData::Reflect(Engine::TypeBuilder<VFXData>& b) { b.Field("_particleData", &VFXData::_particleData); }

} // namespace VFXData
