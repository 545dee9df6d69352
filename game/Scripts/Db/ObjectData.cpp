/*
 * Declares the id, name and icon fields that the derived record types take over through
 * Base<ObjectData>, and checks the icon path.
 */
#include "Scripts/Db/ObjectData.h"

#include "engine/render/TextureLibrary.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void ObjectData::Reflect(Engine::TypeBuilder<ObjectData>& b) {
    b.Field("Id", &ObjectData::_id).Field("Name", &ObjectData::_name).Field("Ico", &ObjectData::_ico);
}

void ObjectData::Check(const ObjectData& data, Engine::ILoadContext& ctx) {
    Engine::Render::TextureLibrary::CheckReference(ctx, "Ico", data._ico);
}

} // namespace Db
