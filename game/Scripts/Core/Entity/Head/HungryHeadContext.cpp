/*
 * Adds one step to the shared head death: the tongue's renderer, when set, is switched off after
 * the common steps.
 */
#include "Scripts/Core/Entity/Head/HungryHeadContext.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Head {

void HungryHeadContext::OnDeath() {
    if (auto* tongue = _tongue.Get()) tongue->SetEnabled(false);
}

void HungryHeadContext::Reflect(Engine::TypeBuilder<HungryHeadContext>& b) {
    b.Base<HeadContext>().Field("_tongue", &HungryHeadContext::_tongue);
}

} // namespace Core::Entity::Head
