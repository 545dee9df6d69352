/*
 * Registers the leg handle on top of the HeadContext fields, so content can set it.
 */
#include "Scripts/Core/Entity/Head/SpiderHeadContext.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Head {

void SpiderHeadContext::Reflect(Engine::TypeBuilder<SpiderHeadContext>& b) {
    b.Base<HeadContext>().Field("ProceduralLegs", &SpiderHeadContext::ProceduralLegs);
}

} // namespace Core::Entity::Head
