/*
 * Registers the fields of the boss list and checks its content against the AI head list. An empty
 * list ends the check at once; otherwise problems are reported entry by entry, so one pass can
 * show several.
 */
#include "Scripts/Core/Services/BossLoop/BossLoopData.h"

#include "Scripts/Core/Factory/AiFactoryData.h"

#include "engine/scene/FieldTraits.h"

#include <algorithm>

namespace Core::Services::BossLoop {

void BossSpawnData::Reflect(Engine::TypeBuilder<BossSpawnData>& b) {
    b.Field("BossId", &BossSpawnData::BossId).Field("BossDelaySpawn", &BossSpawnData::BossDelaySpawn);
}

void BossLoopData::Reflect(Engine::TypeBuilder<BossLoopData>& b) { b.Field("_spawnData", &BossLoopData::_spawnData); }

void BossLoopData::Check(const BossLoopData& data, Engine::ILoadContext& ctx) {
    if (data._spawnData.empty()) {
        Engine::FieldError(ctx, "_spawnData", "the boss loop needs at least one boss");
        return;
    }
    // Null when the asset is not AI factory data; the countdowns are still checked then, but the
    // ids are not.
    auto factory = std::dynamic_pointer_cast<Factory::IAiFactoryData>(ctx.LoadAsset(AI_FACTORY_DATA_PATH));
    for (std::size_t i = 0; i < data._spawnData.size(); ++i) {
        const BossSpawnData& entry = data._spawnData[i];
        // The index counts from zero, so a bad id in the second entry is reported at
        // _spawnData[1].BossId.
        const std::string at = "_spawnData[" + std::to_string(i) + "]";
        if (entry.BossDelaySpawn < 0) Engine::FieldError(ctx, at + ".BossDelaySpawn", "a countdown is never negative");
        if (!factory) continue;
        const auto& heads = factory->Heads();
        // An empty head list makes this true for whatever BossId the entry has.
        if (std::none_of(heads.begin(), heads.end(),
                         [&](const auto& head) { return head.CharacterId == entry.BossId; }))
            Engine::FieldError(ctx, at + ".BossId",
                               "\"" + entry.BossId + "\" names no AI head of " + AI_FACTORY_DATA_PATH);
    }
}

} // namespace Core::Services::BossLoop
