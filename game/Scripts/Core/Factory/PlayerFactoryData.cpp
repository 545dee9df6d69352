/*
 * Registers the template handle with the engine's reflection under the field name "_adapter".
 */
#include "Scripts/Core/Factory/PlayerFactoryData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Factory {

void PlayerFactoryData::Reflect(Engine::TypeBuilder<PlayerFactoryData>& b) {
    b.Field("_adapter", &PlayerFactoryData::_adapter);
}

} // namespace Core::Factory
