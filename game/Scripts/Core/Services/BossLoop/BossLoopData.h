#pragma once
// The boss loop's list: which head comes next as a boss and how long its countdown runs.
#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

namespace Engine {
class ILoadContext;
}

namespace Core::Services::BossLoop {

/// One boss of the loop.
struct BossSpawnData {
    /// Key of an AI head controller in the AI head factory.
    std::string BossId;
    /// Seconds of countdown before the fight.
    float BossDelaySpawn = 0;

    static void Reflect(Engine::TypeBuilder<BossSpawnData>& b);
};

class IBossLoopData {
public:
    virtual ~IBossLoopData() = default;
    /// The bosses in loop order.
    virtual const std::vector<BossSpawnData>& SpawnData() const = 0;
};

class BossLoopData final : public Engine::Asset, public Engine::Di::Implements<IBossLoopData> {
public:
    /// Where the AI head keys are looked up by Check.
    static constexpr const char* AI_FACTORY_DATA_PATH = "data/factory/AiFactoryData";

    const std::vector<BossSpawnData>& SpawnData() const override { return _spawnData; }

    static void Reflect(Engine::TypeBuilder<BossLoopData>& b);
    /// Reports an empty list, a negative countdown and a BossId that names no AI head.
    static void Check(const BossLoopData& data, Engine::ILoadContext& ctx);

private:
    std::vector<BossSpawnData> _spawnData;
};

} // namespace Core::Services::BossLoop
