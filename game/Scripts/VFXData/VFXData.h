#pragma once
// The effect table: one row per effect name, with the template, the most live instances and how
// many are made at start-up.
#include "Scripts/VFXData/VFXContext.h"

#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

namespace VFXData {

struct ParticleData {
    /// The name callers use; empty takes the template object's name.
    std::string Name;
    /// Most live effects of this name.
    int MaxCount = 10;
    /// Instances made at start-up.
    int PreloadCount = 0;
    /// The template.
    Engine::Handle<VFXContext> Particle;

    /// Name, or the template object's name when Name is empty (empty without a template).
    std::string Key() const;
    std::string ToString() const { return Name; }

    static void Reflect(Engine::TypeBuilder<ParticleData>& b);
};

class IVFXData {
public:
    virtual ~IVFXData() = default;
    /// The rows in table order.
    virtual const std::vector<::VFXData::ParticleData>& ParticleData() const = 0;
};

class VFXData final : public Engine::Di::Implements<IVFXData>, public Engine::Asset {
public:
    const std::vector<::VFXData::ParticleData>& ParticleData() const override { return _particleData; }
    /// Sums the rows' PreloadCount into the editing aid and returns it.
    float PreloadCount();
    /// Replaces the rows (tables built in code).
    void SetParticleData(std::vector<::VFXData::ParticleData> rows) { _particleData = std::move(rows); }
    /// Content check: every row's MaxCount and PreloadCount within 0 to Engine::MAX_CONTENT_COUNT.
    static void CheckCounts(const VFXData& data, Engine::ILoadContext& ctx);

    static void Reflect(Engine::TypeBuilder<VFXData>& b);

private:
    std::vector<::VFXData::ParticleData> _particleData;
    float _allPreloadedFXCount = 0;
};

} // namespace VFXData
