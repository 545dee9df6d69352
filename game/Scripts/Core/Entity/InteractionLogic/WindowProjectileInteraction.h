#pragma once
// A breakable pane: every bullet plays its shatter effect and switches the pane off.
#include "Scripts/Core/Entity/InteractionLogic/EnviromentProjectileInteraction.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Core::Entity::InteractionLogic {

class WindowProjectileInteraction final : public EnviromentProjectileInteraction {
public:
    void OnHit(const InteractionCallMeta& meta) override;

    static void Reflect(Engine::TypeBuilder<WindowProjectileInteraction>& b);

private:
    Engine::Handle<Engine::Particles::ParticleSystem> _onDestroy;
    Engine::Handle<Engine::GameObject> _onDestroyDisable;
};

} // namespace Core::Entity::InteractionLogic
