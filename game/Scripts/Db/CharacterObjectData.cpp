/*
 * Adds the character's own fields to those declared by ObjectData and checks that its picture
 * paths name textures.
 */
#include "Scripts/Db/CharacterObjectData.h"

#include "engine/render/TextureLibrary.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void CharacterObjectData::Reflect(Engine::TypeBuilder<CharacterObjectData>& b) {
    b.Base<ObjectData>()
        .Field("AdditionalName", &CharacterObjectData::_additionalName)
        .Field("PlayerId", &CharacterObjectData::_playerId)
        .Field("AiAdapterId", &CharacterObjectData::_aiAdapterId)
        .Field("AiType", &CharacterObjectData::_aiType)
        .Field("FullSizePreview", &CharacterObjectData::_fullSizePreview);
}

void CharacterObjectData::Check(const CharacterObjectData& data, Engine::ILoadContext& ctx) {
    // This Check hides the base's static one, so the icon's check has to be called by name here.
    ObjectData::Check(data, ctx);
    Engine::Render::TextureLibrary::CheckReference(ctx, "FullSizePreview", data._fullSizePreview);
}

} // namespace Db
