#include "Scripts/VFXData/VFXData.h"

#include "engine/scene/GameObject.h"

namespace VFXData {

std::string ParticleData::Key() const {
    if (!Name.empty()) return Name;
    const VFXContext* particle = Particle.Get();
    return particle ? particle->GetGameObject().Name() : std::string();
}

float VFXData::PreloadCount() {
    _allPreloadedFXCount = 0;
    for (const auto& row : _particleData) _allPreloadedFXCount += static_cast<float>(row.PreloadCount);
    return _allPreloadedFXCount;
}

} // namespace VFXData
