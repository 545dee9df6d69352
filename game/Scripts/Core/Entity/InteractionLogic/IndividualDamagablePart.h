#pragma once
// A separately breakable part of an entity (a wheel, a lamp): it takes the hits of its receiver into
// a health of its own, leaving the entity unhurt, and on death shows its effect, plays its sound and
// switches its object off.
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/HealthSystem/Health.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>

namespace Core::Entity::InteractionLogic {

class IndividualDamagablePart final : public EntityDamagable {
public:
    /// Starts the health; it and its death watch end with the target entity's object.
    void OnStart() override;
    /// Scales by the behaviour, caps the damage at MaxDamage (when above 0) and hurts the part only.
    void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) override;

    HealthSystem::Health Health;
    /// Effect-pool name of the break effect; empty for none.
    std::string DeathFxName;
    std::shared_ptr<Engine::Audio::AudioClip> OnDeathClip;
    /// Largest damage one hit does; 0 or less for no cap.
    float MaxDamage = 0;
    /// Where the break effect appears, looking along its forward.
    Engine::Handle<Engine::Transform> FxSpawnPoint;

    static void Reflect(Engine::TypeBuilder<IndividualDamagablePart>& b);

private:
    void OnDeath();
};

} // namespace Core::Entity::InteractionLogic
