/*
 * Looks up the bound head afresh on each call, so a rebound head is picked up at once, and
 * registers the designer field on top of the base's.
 */
#include "Scripts/Core/Entity/Head/SpiderAiHeadAdapter.h"

#include "Scripts/Core/Entity/Head/SpiderHeadContext.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Head {

SpiderHeadContext* SpiderAiHeadAdapter::CurrentSpider() const {
    return dynamic_cast<SpiderHeadContext*>(CurrentContext());
}

void SpiderAiHeadAdapter::Reflect(Engine::TypeBuilder<SpiderAiHeadAdapter>& b) {
    b.Base<AiHeadAdapter>().Field("_rotationSpeed", &SpiderAiHeadAdapter::_rotationSpeed);
}

} // namespace Core::Entity::Head
