/*
 * Answers a hit by playing the shatter effect and then deactivating the pane object.
 */
#include "Scripts/Core/Entity/InteractionLogic/WindowProjectileInteraction.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

// The hit data is ignored, so the effect plays wherever its particle system stands. Either handle
// may be empty without stopping the other step.
void WindowProjectileInteraction::OnHit(const InteractionCallMeta&) {
    if (Engine::Particles::ParticleSystem* shatter = _onDestroy.Get()) shatter->Play();
    if (Engine::GameObject* pane = _onDestroyDisable.Get()) pane->SetActive(false);
}

void WindowProjectileInteraction::Reflect(Engine::TypeBuilder<WindowProjectileInteraction>& b) {
    b.Base<EnviromentProjectileInteraction>()
        .Field("_onDestroy", &WindowProjectileInteraction::_onDestroy)
        .Field("_onDestroyDisable", &WindowProjectileInteraction::_onDestroyDisable);
}

} // namespace Core::Entity::InteractionLogic
