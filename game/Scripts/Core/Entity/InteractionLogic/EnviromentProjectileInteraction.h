#pragma once
// A static surface that reacts to projectiles: it is its own provider, shares one uid with every
// other surface and names the damage behaviour that decides a bullet's sound, particle and stop.
#include "Scripts/Core/Entity/InteractionLogic/AbstractMonoInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"

#include "engine/scene/Reflection.h"

#include <cstdint>
#include <memory>

namespace Core::Entity::InteractionLogic {

class EnviromentProjectileInteraction : public AbstractMonoInteraction, public IInteractableProvider {
public:
    /// The uid every surface answers.
    static constexpr std::uint32_t SURFACE_UID = 9999;

    std::uint32_t Uid() const override { return SURFACE_UID; }
    InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) override {
        return visiter.Accept(*this, meta);
    }
    /// Called by a projectile that hits the surface.
    virtual void OnHit(const InteractionCallMeta&) {}

    std::shared_ptr<HealthSystem::DamageBehaviourData> BehaviourData;

    static void Reflect(Engine::TypeBuilder<EnviromentProjectileInteraction>& b);
};

} // namespace Core::Entity::InteractionLogic
