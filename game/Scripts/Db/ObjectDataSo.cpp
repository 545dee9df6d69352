/*
 * Declares the Model field of the three record assets through the shared ReflectModel, and checks
 * that a character's player body can be found in the object factory table.
 */
#include "Scripts/Db/ObjectDataSo.h"

#include "Scripts/Core/Factory/FactoryData.h"

#include "engine/scene/FieldTraits.h"

#include <algorithm>

namespace Db {

void CharacterDataSo::Reflect(Engine::TypeBuilder<CharacterDataSo>& b) { ReflectModel(b); }

void CharacterDataSo::Check(const CharacterDataSo& record, Engine::ILoadContext& ctx) {
    // A head monster has no player body: it is only spawned with its AI.
    if (record.Model.AiType() == AiType::Head) return;
    const std::string& playerId = record.Model.PlayerId();
    // The path starts with "Model." because the check runs on the asset that holds the record.
    const char* field = "Model.PlayerId";
    if (playerId.empty()) {
        Engine::FieldFlaw(ctx, field, "a character needs the object-factory key of its player body");
        return;
    }
    // Reached only with a PlayerId to look up, so head monsters and characters with an empty id
    // never cause the table to be loaded here.
    const auto table =
        std::dynamic_pointer_cast<Core::Factory::FactoryData>(ctx.LoadAsset(Core::Factory::FactoryData::CONTENT_PATH));
    if (!table) return; // the load reported why
    const auto& rows = table->Objects();
    if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return row.Key == playerId; }))
        Engine::FieldFlaw(ctx, field,
                          "\"" + playerId + "\" is no key of the object factory table \"" +
                              Core::Factory::FactoryData::CONTENT_PATH + "\"; the player cannot become this character");
}

void ItemObjectDataSo::Reflect(Engine::TypeBuilder<ItemObjectDataSo>& b) { ReflectModel(b); }

void InventoryObjectDataSo::Reflect(Engine::TypeBuilder<InventoryObjectDataSo>& b) { ReflectModel(b); }

} // namespace Db
