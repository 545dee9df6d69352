/*
 * Lists the fields of the factory table and its entries for the engine's reflection, pairing each
 * string name with the member it reaches.
 */
#include "Scripts/Core/Factory/FactoryData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Factory {

void FactoryEntityData::Reflect(Engine::TypeBuilder<FactoryEntityData>& b) {
    b.Field("Key", &FactoryEntityData::Key)
        .Field("Object", &FactoryEntityData::Object)
        .Field("Type", &FactoryEntityData::Type);
}

void FactoryData::Reflect(Engine::TypeBuilder<FactoryData>& b) { b.Field("_objects", &FactoryData::_objects); }

} // namespace Core::Factory
